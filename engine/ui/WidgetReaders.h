#pragma once

namespace engine::ui {

// Adds the widget kinds to the studio scene-file registry: "Button", "CheckBox", "ImageView",
// "Text", "TextBMFont", "Panel" (also as "Layout") and "ScrollView". Safe to call again.
//
// Each entry's "picture" is the widget's main picture (a button's normal picture, a check
// box's background, an image view's picture). Its "properties" may hold:
//   every widget: "touchEnabled", "enabled" (booleans)
//   Button:     "pressed", "disabled" (pictures), "title", "titleFont", "titleFontSize",
//               "titleColor" ([r, g, b])
//   CheckBox:   "cross", "backgroundSelected" (pictures), "selected"
//   Text:       "text", "fontName", "fontSize", "textColor" ([r, g, b] or [r, g, b, a]),
//               "areaSize" ([w, h])
//   TextBMFont: "text", "font" (file), "fontSize", "areaSize"
//   Panel:      "backgroundColor" ([r, g, b] or [r, g, b, a]), "clipping"
//   ScrollView: "direction" ("vertical", "horizontal", "both"), "innerSize" ([w, h]),
//               "bounce", "scrollBar", "scrollBarOpacity", "backgroundColor"
// A property of the wrong type is logged with the file and the place and left at its default.
void registerWidgetReaders();

}  // namespace engine::ui
