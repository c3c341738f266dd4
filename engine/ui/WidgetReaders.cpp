/*
 * Builds widgets from scene-file blueprints. The read functions at the top look a property up,
 * check its type and range, and hand back a usable value or none; a value that is present but
 * unusable is also reported through the blueprint. Above them sit the create functions, which make
 * a widget, apply the properties that were found and finish with the switches shared by every
 * kind. A bad property therefore costs only itself, and the rest of the blueprint is still
 * applied. registerWidgetReaders() has to run first, since it is what puts the create functions
 * into the registry under their kind names.
 */
#include "engine/ui/WidgetReaders.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/studio/NodeKindRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

using nlohmann::json;

// Null means the key is absent, which the readers pass over without a warning. The pointer refers
// into the blueprint's own JSON, so it is good only while the blueprint lives and is unchanged.
const json* findProperty(const NodeBlueprint& blueprint, const char* key) {
    auto it = blueprint.properties.find(key);
    return it == blueprint.properties.end() ? nullptr : &*it;
}

void warnType(const NodeBlueprint& blueprint, const char* key, const char* expected) {
    blueprint.warn(std::string("property \"") + key + "\" must be " + expected + "; ignored");
}

// Strict about the type: 1 or a quoted "true" is not a boolean, so it is reported and then treated
// as if absent.
std::optional<bool> readBool(const NodeBlueprint& blueprint, const char* key) {
    const json* value = findProperty(blueprint, key);
    if (!value)
        return std::nullopt;
    if (value->is_boolean())
        return value->get<bool>();
    warnType(blueprint, key, "true or false");
    return std::nullopt;
}

std::optional<float> readNumber(const NodeBlueprint& blueprint, const char* key, float low,
                                float high) {
    const json* value = findProperty(blueprint, key);
    if (!value)
        return std::nullopt;
    // The bounds are inclusive and tested on the double, before narrowing, so a value such as
    // 1e300 is refused instead of overflowing the float.
    if (value->is_number() && value->get<double>() >= low && value->get<double>() <= high)
        return value->get<float>();
    // The message is a temporary that lives until the end of this statement, so its c_str() stays
    // valid inside warnType. Bounds are printed as whole numbers; a fractional one would show
    // truncated.
    warnType(
        blueprint, key,
        ("a number from " + std::to_string(int(low)) + " to " + std::to_string(int(high))).c_str());
    return std::nullopt;
}

// An absent key, a wrong type and a written "" all come back as the empty string, and only the
// wrong type is reported. Callers take empty to mean not given.
std::string readString(const NodeBlueprint& blueprint, const char* key) {
    const json* value = findProperty(blueprint, key);
    if (!value)
        return "";
    if (value->is_string())
        return value->get<std::string>();
    warnType(blueprint, key, "a string");
    return "";
}

// A list of `count` numbers, each within [low, high].
std::optional<std::vector<float>> readNumbers(const NodeBlueprint& blueprint, const char* key,
                                              size_t minCount, size_t maxCount, float low,
                                              float high, const char* expected) {
    const json* value = findProperty(blueprint, key);
    if (!value)
        return std::nullopt;
    bool valid = value->is_array() && value->size() >= minCount && value->size() <= maxCount;
    std::vector<float> numbers;
    // The first bad item ends the loop and rejects the whole list: [255, "x", 0] yields nothing,
    // not a shortened list. Callers can thus index the first minCount numbers without checking.
    for (size_t i = 0; valid && i < value->size(); ++i) {
        const json& item = (*value)[i];
        valid = item.is_number() && item.get<double>() >= low && item.get<double>() <= high;
        if (valid)
            numbers.push_back(item.get<float>());
    }
    if (valid)
        return numbers;
    warnType(blueprint, key, expected);
    return std::nullopt;
}

std::optional<Color4B> readColor(const NodeBlueprint& blueprint, const char* key) {
    auto rgba = readNumbers(blueprint, key, 3, 4, 0, 255, "[r, g, b] or [r, g, b, a] in 0..255");
    if (!rgba)
        return std::nullopt;
    // The range check keeps these casts from wrapping; fractions are cut off, so 127.9 becomes
    // 127. Three numbers give an opaque colour.
    uint8_t alpha = rgba->size() == 4 ? uint8_t((*rgba)[3]) : 255;
    return Color4B(uint8_t((*rgba)[0]), uint8_t((*rgba)[1]), uint8_t((*rgba)[2]), alpha);
}

// The warning text in readSize spells this limit out, so the two have to change together.
constexpr float kMaxExtent = 100000.0f;

std::optional<Size> readSize(const NodeBlueprint& blueprint, const char* key) {
    auto pair = readNumbers(blueprint, key, 2, 2, 0, kMaxExtent, "[width, height] of 0..100000");
    if (!pair)
        return std::nullopt;
    return Size((*pair)[0], (*pair)[1]);
}

// A picture that is not there is named with the file and the place, and the widget is built
// without it.
std::string availablePicture(const NodeBlueprint& blueprint, const std::string& file) {
    // An empty name means no picture was asked for and passes without a warning.
    if (file.empty() || FileUtils::getInstance()->isFileExist(file))
        return file;
    blueprint.warn("missing picture '" + file + "'; the widget is shown without it");
    return "";
}

std::string pictureProperty(const NodeBlueprint& blueprint, const char* key) {
    return availablePicture(blueprint, readString(blueprint, key));
}

// Each setter runs only when its key holds a valid boolean; otherwise the widget keeps the state
// it was created with. Returning the widget lets a create function end with this call.
template <typename W>
W* withSwitches(W* widget, const NodeBlueprint& blueprint) {
    if (auto touchEnabled = readBool(blueprint, "touchEnabled"))
        widget->setTouchEnabled(*touchEnabled);
    if (auto enabled = readBool(blueprint, "enabled"))
        widget->setEnabled(*enabled);
    return widget;
}

Node* createButton(const NodeBlueprint& blueprint) {
    Button* button = Button::create(availablePicture(blueprint, blueprint.picture),
                                    pictureProperty(blueprint, "pressed"),
                                    pictureProperty(blueprint, "disabled"));
    std::string font = readString(blueprint, "titleFont");
    if (!font.empty())
        button->setTitleFontName(font);
    if (auto size = readNumber(blueprint, "titleFontSize", 1, 1000))
        button->setTitleFontSize(*size);
    // readColor also accepts a fourth number, but the title takes only red, green and blue, so an
    // alpha given here has no effect.
    if (auto color = readColor(blueprint, "titleColor"))
        button->setTitleColor(Color3B(color->r, color->g, color->b));
    button->setTitleText(readString(blueprint, "title"));
    return withSwitches(button, blueprint);
}

Node* createCheckBox(const NodeBlueprint& blueprint) {
    CheckBox* box = CheckBox::create(availablePicture(blueprint, blueprint.picture),
                                     pictureProperty(blueprint, "cross"),
                                     pictureProperty(blueprint, "backgroundSelected"));
    box->setSelected(readBool(blueprint, "selected").value_or(false));
    return withSwitches(box, blueprint);
}

Node* createImageView(const NodeBlueprint& blueprint) {
    return withSwitches(ImageView::create(availablePicture(blueprint, blueprint.picture)),
                        blueprint);
}

// Serves both text kinds through their common base. The string is set even when "text" is absent,
// and is then empty.
void readTextCommon(TextWidget* text, const NodeBlueprint& blueprint) {
    if (auto size = readNumber(blueprint, "fontSize", 1, 1000))
        text->setFontSize(*size);
    if (auto color = readColor(blueprint, "textColor"))
        text->setTextColor(*color);
    if (auto area = readSize(blueprint, "areaSize"))
        text->setTextAreaSize(*area);
    text->setString(readString(blueprint, "text"));
}

Node* createText(const NodeBlueprint& blueprint) {
    std::string font = readString(blueprint, "fontName");
    // Arial stands in when "fontName" is absent, empty or not a string.
    Text* text = Text::create("", font.empty() ? "Arial" : font);
    readTextCommon(text, blueprint);
    return withSwitches(text, blueprint);
}

Node* createBitmapFontText(const NodeBlueprint& blueprint) {
    TextBMFont* text = TextBMFont::create("", readString(blueprint, "font"));
    readTextCommon(text, blueprint);
    return withSwitches(text, blueprint);
}

void readPanelCommon(Layout* panel, const NodeBlueprint& blueprint) {
    if (auto color = readColor(blueprint, "backgroundColor"))
        panel->setBackgroundColor(*color);
}

Node* createPanel(const NodeBlueprint& blueprint) {
    Layout* panel = Layout::create();
    readPanelCommon(panel, blueprint);
    // Read here and not in readPanelCommon, so "clipping" on a scroll view is ignored without a
    // warning.
    if (auto clipping = readBool(blueprint, "clipping"))
        panel->setClippingEnabled(*clipping);
    return withSwitches(panel, blueprint);
}

std::optional<ScrollDirection> readDirection(const NodeBlueprint& blueprint) {
    std::string direction = readString(blueprint, "direction");
    // A value of the wrong type was already reported by readString and arrives here empty, so it
    // is not reported twice. The names below are case-sensitive: "Vertical" falls through to the
    // warning.
    if (direction.empty())
        return std::nullopt;
    if (direction == "vertical")
        return ScrollDirection::VERTICAL;
    if (direction == "horizontal")
        return ScrollDirection::HORIZONTAL;
    if (direction == "both")
        return ScrollDirection::BOTH;
    warnType(blueprint, "direction", "\"vertical\", \"horizontal\" or \"both\"");
    return std::nullopt;
}

Node* createScrollView(const NodeBlueprint& blueprint) {
    ScrollView* view = ScrollView::create();
    readPanelCommon(view, blueprint);
    if (auto direction = readDirection(blueprint))
        view->setDirection(*direction);
    if (auto inner = readSize(blueprint, "innerSize"))
        view->setInnerContainerSize(*inner);
    if (auto bounce = readBool(blueprint, "bounce"))
        view->setBounceEnabled(*bounce);
    if (auto bar = readBool(blueprint, "scrollBar"))
        view->setScrollBarEnabled(*bar);
    // The range 0..255 keeps the cast from wrapping; a fraction is cut off.
    if (auto opacity = readNumber(blueprint, "scrollBarOpacity", 0, 255))
        view->setScrollBarOpacity(uint8_t(*opacity));
    return withSwitches(view, blueprint);
}

}  // namespace

void registerWidgetReaders() {
    NodeKindRegistry* registry = NodeKindRegistry::getInstance();
    registry->registerKind("Button", createButton);
    registry->registerKind("CheckBox", createCheckBox);
    registry->registerKind("ImageView", createImageView);
    registry->registerKind("Text", createText);
    registry->registerKind("TextBMFont", createBitmapFontText);
    // Both names lead to the same function, so "Panel" and "Layout" entries accept the same
    // properties.
    registry->registerKind("Panel", createPanel);
    registry->registerKind("Layout", createPanel);
    registry->registerKind("ScrollView", createScrollView);
}

}  // namespace engine::ui
