#pragma once

// The application framework as the program sees it: the classes, the message-map macros, data
// exchange and the framework's functions, over the platform API.

#include "platform/api/platform.h"
#include "platform/framework/cmd_target.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dc.h"
#include "platform/framework/dialog.h"
#include "platform/framework/edit.h"
#include "platform/framework/globals.h"
#include "platform/framework/menu.h"
#include "platform/framework/message_map.h"
#include "platform/framework/narrow_string.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/rect.h"
#include "platform/framework/static.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"
