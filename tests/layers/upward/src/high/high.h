#pragma once
#include "mid/mid.h"
#include "low/low.h"  // through mid; a comment
