#pragma once
// Our small class library in place of the Windows one: components carry the
// properties the programs rely on as plain state, so logic reads back what it
// set. A view (the Qt widgets of platform_qt) shows that state; without one
// everything still works, so a program's logic runs with no display at all.
#include "platform/application.h"      // TApplication, TScreen, message boxes, the backend
#include "platform/component.h"        // TObject, TComponent, TControl, events, views
#include "platform/controls.h"         // panels, labels, images, buttons, edits, memos, lists
#include "platform/dialogs.h"          // the file dialogs
#include "platform/exceptions.h"       // Exception and its kinds
#include "platform/forms.h"            // TForm
#include "platform/graphics.h"         // colours, fonts, canvas, bitmaps, pictures
#include "platform/strings_streams.h"  // TStrings, TMemoryStream
#include "platform/timers.h"           // TTimer
#include "platform/vcl_types.h"        // AnsiString, TRect, shift states, enumerations
