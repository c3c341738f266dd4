#include "engine/platform/Application.h"
#include "platform/desktop/CreateApplication.h"
