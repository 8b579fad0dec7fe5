// A rule that reaches up into the data layer.
#pragma once
#include "data/strings.h"
