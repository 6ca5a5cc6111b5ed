#pragma once

// Everything of the platform API in one include: types, constants and calls.

#include "platform/api/constants.h"
#include "platform/api/functions.h"
#include "platform/api/types.h"
