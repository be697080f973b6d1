// The heavy headers of the tests, precompiled once and reused by every test program.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
