// Everything a dialog class of the plug-in is written against.
#pragma once

#include "platform/dialog/CCmdTarget.h"
#include "platform/dialog/CDialog.h"
#include "platform/dialog/CString.h"
#include "platform/dialog/CWnd.h"
#include "platform/dialog/ModuleResources.h"
#include "platform/dialog/WindowTypes.h"
