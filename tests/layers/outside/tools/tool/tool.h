#pragma once
#include "high/part/part.h"
#include "tool/tool.h"
#include "low/low.h"
