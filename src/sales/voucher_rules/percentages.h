#pragma once

#include "runtime/percentages.h"
