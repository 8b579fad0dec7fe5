// The canvas UI toolkit, one include for game code: canvases and layout, images and texts,
// buttons, toggles, sliders, input fields, drop-downs, scrolling lists and the UI hit test.
// docs/ui.md describes how the pieces fit together.
#pragma once

#include "platform/ui_canvas.h"
#include "platform/ui_controls.h"
#include "platform/ui_dropdown.h"
#include "platform/ui_event.h"
#include "platform/ui_focus.h"
#include "platform/ui_graphic.h"
#include "platform/ui_input_field.h"
#include "platform/ui_scroll.h"
#include "platform/ui_system.h"
