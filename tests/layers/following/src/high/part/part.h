#pragma once
#include "high/high.h"
#include "gtest/gtest.h"
#include "same_folder.h"
