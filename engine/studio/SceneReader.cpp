/*
 * Turns JSON scene text into a node tree, a timeline or both. The file entry points load their
 * text through readSceneText, the text ones start at readScene, and both then use one
 * SceneFileParser per document. buildRoot descends through the node entries, asking
 * NodeKindRegistry for each node, then setting its properties and adding its children.
 * buildTimeline walks the same entries separately for their tracks, so a timeline can be had
 * without building nodes. A bad field or entry is logged and dropped while the rest goes on, and a
 * wanted root that cannot be built becomes an empty node.
 */
#include "engine/studio/SceneReader.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/studio/AudioComponent.h"
#include "engine/studio/NodeKindRegistry.h"
#include "engine/studio/SceneFileFields.h"
#include "engine/studio/StudioLayout.h"
#include "engine/studio/Timeline.h"

namespace engine {

using nlohmann::json;

namespace {

// Applies to every load, from files and from text. Parsers hold a reference to it, so setLimits
// affects a parse already under way as well as later ones.
SceneReaderLimits g_limits;

// The keys that each sort of object may have, for the unknown-key warnings. A key that is read but
// not listed would work and still be logged as ignored, so a new field needs an entry here too.
constexpr std::string_view kDocumentKeys[] = {"version", "root", "timeline"};
constexpr std::string_view kNodeKeys[] = {
    "kind",     "name",    "tag",        "position", "anchor",  "size",           "scale",
    "rotation", "skew",    "z",          "visible",  "opacity", "cascadeOpacity", "cascadeColor",
    "color",    "picture", "properties", "layout",   "sound",   "tracks",         "children"};
constexpr std::string_view kLayoutKeys[] = {
    "horizontal", "vertical", "left",         "right",         "top",          "bottom",
    "xPercent",   "yPercent", "widthPercent", "heightPercent", "stretchWidth", "stretchHeight"};
constexpr std::string_view kSoundKeys[] = {"file", "loop"};
constexpr std::string_view kTimelineKeys[] = {"frameRate", "lastFrame", "clips"};
constexpr std::string_view kClipKeys[] = {"start", "end"};
constexpr std::string_view kKeyFrameKeys[] = {"frame", "value", "easing"};

struct TrackName {
    std::string_view name;
    TrackProperty property;
};
// Look-up for the keys of "tracks". A property added here also needs a case in readKeyFrameValue;
// without one no value would be read and its key frames would be skipped.
constexpr TrackName kTrackNames[] = {
    {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation},
    {"scale", TrackProperty::Scale},       {"skew", TrackProperty::Skew},
    {"opacity", TrackProperty::Opacity},   {"visible", TrackProperty::Visible},
};

// Where an entry sits in the file, for log lines: "/root/bowl/#2" (# = unnamed, by index).
std::string childPlace(const std::string& parentPlace, const json& entry, size_t index) {
    // find gives end() for an entry that is not an object, so a stray number or string in
    // "children" can still be placed by its index.
    auto name = entry.find("name");
    if (name != entry.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
        return parentPlace + "/" + name->get<std::string>();
    return parentPlace + "/#" + std::to_string(index);
}

// One pass over one document: the node tree and the timeline.
class SceneFileParser : private SceneFileFields {
  public:
    // Both arguments are kept by reference and must outlive the parser.
    SceneFileParser(const std::string& file, const SceneReaderLimits& limits)
        : SceneFileFields(file), m_file(file), m_limits(limits) {}

    std::optional<json> parseDocument(const std::string& text) {
        // Loading from a file checks the size before reading, but text handed in by a caller is
        // first measured here, before the parser builds a tree from it.
        if (text.size() > m_limits.maxFileBytes) {
            warn("", "file is larger than " + std::to_string(m_limits.maxFileBytes) + " bytes");
            return std::nullopt;
        }
        json document;
        try {
            document = json::parse(text);
        } catch (const json::exception& error) {
            warn("", "malformed JSON: " + describeJsonError(error));
            return std::nullopt;
        }
        if (!document.is_object()) {
            warn("", "the document must be an object");
            return std::nullopt;
        }
        warnUnknownKeys(document, kDocumentKeys, "");
        return document;
    }

    Node* buildRoot(const json& document) {
        auto root = document.find("root");
        // A root of the wrong type is treated like a missing one. The null goes to readScene,
        // which puts an empty node in its place.
        if (root == document.end() || !root->is_object()) {
            warn("", "no \"root\" object");
            return nullptr;
        }
        return buildNode(*root, "/root", 0);
    }

    // A "timeline" of the wrong type gives null even when nodes have tracks. Without one, tracks
    // alone are enough for a timeline with default settings, and a header alone gives a timeline
    // with no tracks; null also results when there is neither.
    Timeline* buildTimeline(const json& document) {
        const json* header = nullptr;
        if (auto it = document.find("timeline"); it != document.end()) {
            if (!it->is_object()) {
                warn("/timeline", "must be an object");
                return nullptr;
            }
            header = &*it;
            warnUnknownKeys(*header, kTimelineKeys, "/timeline");
        }
        std::vector<TimelineTrack> tracks;
        if (auto root = document.find("root"); root != document.end() && root->is_object()) {
            std::vector<std::string> path;
            collectTracks(*root, "/root", path, 0, tracks);
        }
        if (!header && tracks.empty())
            return nullptr;
        return assembleTimeline(header, std::move(tracks));
    }

  private:
    // --- Nodes ------------------------------------------------------------------------------

    Node* buildNode(const json& entry, const std::string& place, int depth) {
        // The root has depth 0, so a maxDepth of 2 allows the root, its children and its
        // grandchildren. The check also bounds the recursion through addChildren.
        if (depth > m_limits.maxDepth) {
            warn(place, "deeper than " + std::to_string(m_limits.maxDepth) +
                            " levels; skipped with its children");
            return nullptr;
        }
        // Only nodes that were built are counted, parents before their children. With maxNodes at
        // 3, the fourth entry finds a count of 3 and warns, raising it to 4; later entries no
        // longer equal the limit and are skipped without a line.
        if (m_nodeCount >= m_limits.maxNodes) {
            if (m_nodeCount++ == m_limits.maxNodes)
                warn(place, "more than " + std::to_string(m_limits.maxNodes) +
                                " nodes; this one and the rest are skipped");
            return nullptr;
        }
        warnUnknownKeys(entry, kNodeKeys, place);
        Node* node = createOfKind(entry, place);
        if (!node)
            return nullptr;
        ++m_nodeCount;
        applyProperties(node, entry, place);
        addChildren(node, entry, place, depth);
        return node;
    }

    Node* createOfKind(const json& entry, const std::string& place) const {
        std::string kind = readString(entry, "kind", place).value_or("Node");
        std::string picture = readString(entry, "picture", place).value_or("");
        static const json noProperties = json::object();
        const json* properties = readObject(entry, "properties", place);
        // The blueprint holds references: to the two local strings, to the document or the static
        // empty object, and to the parser's file name. They last through create, so a factory has
        // to copy what it keeps.
        NodeBlueprint blueprint{kind, picture, properties ? *properties : noProperties, m_file,
                                place};
        auto* registry = NodeKindRegistry::getInstance();
        // create gives null for an unknown kind as well as for a failed factory; asking first lets
        // the log tell the two apart.
        if (!registry->hasKind(kind)) {
            warn(place, "unknown node kind \"" + kind + "\"; skipped with its children");
            return nullptr;
        }
        Node* node = registry->create(blueprint);
        if (!node)
            warn(place, "kind \"" + kind + "\" could not be built; skipped with its children");
        return node;
    }

    // Runs after the factory, so a field given in the entry overrides what the factory set, and
    // one that is absent or refused leaves it alone.
    void applyProperties(Node* node, const json& entry, const std::string& place) const {
        const double extent = m_limits.maxExtent;
        if (auto name = readString(entry, "name", place))
            node->setName(*name);
        if (auto tag = readInteger(entry, "tag", std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(), place))
            node->setTag(*tag);
        if (auto anchor = readPair(entry, "anchor", -extent, extent, place))
            node->setAnchorPoint(*anchor);
        if (auto size = readPair(entry, "size", 0.0, extent, place))
            node->setContentSize(Size(size->x, size->y));
        if (auto position = readPair(entry, "position", -extent, extent, place))
            node->setPosition(*position);
        if (auto scale = readScale(entry, m_limits.maxScale, place))
            node->setScale(scale->x, scale->y);
        if (auto rotation =
                readNumber(entry, "rotation", -m_limits.maxRotation, m_limits.maxRotation, place))
            node->setRotation(float(*rotation));
        if (auto skew = readPair(entry, "skew", -extent, extent, place)) {
            node->setSkewX(skew->x);
            node->setSkewY(skew->y);
        }
        if (auto z = readInteger(entry, "z", -1000000, 1000000, place))
            node->setLocalZOrder(*z);
        if (auto visible = readBool(entry, "visible", place))
            node->setVisible(*visible);
        if (auto cascade = readBool(entry, "cascadeOpacity", place))
            node->setCascadeOpacityEnabled(*cascade);
        if (auto cascade = readBool(entry, "cascadeColor", place))
            node->setCascadeColorEnabled(*cascade);
        if (auto opacity = readInteger(entry, "opacity", 0, 255, place))
            node->setOpacity(uint8_t(*opacity));
        if (auto color = readColor(entry, place))
            node->setColor(*color);
        if (const json* layout = readObject(entry, "layout", place))
            node->addComponent(LayoutComponent::create(readLayout(*layout, place + "/layout")));
        if (const json* sound = readObject(entry, "sound", place))
            addSound(node, *sound, place + "/sound");
    }

    void addChildren(Node* node, const json& entry, const std::string& place, int depth) {
        auto children = entry.find("children");
        if (children == entry.end())
            return;
        if (!children->is_array()) {
            warn(place, "\"children\" must be a list");
            return;
        }
        for (size_t i = 0; i < children->size(); ++i) {
            const json& childEntry = (*children)[i];
            std::string childAt = childPlace(place, childEntry, i);
            if (!childEntry.is_object()) {
                warn(childAt, "a child must be an object; skipped");
                continue;
            }
            // Children keep their file order among equal z through the order of arrival.
            if (Node* child = buildNode(childEntry, childAt, depth + 1))
                node->addChild(child);
        }
    }

    // Margins fall back to 0 and stretching to false, but the percentages stay empty when absent,
    // so that "not given" can be told from 0 percent.
    LayoutRules readLayout(const json& layout, const std::string& place) const {
        warnUnknownKeys(layout, kLayoutKeys, place);
        const double extent = m_limits.maxExtent;
        LayoutRules rules;
        rules.horizontal = readEdge<HorizontalEdge>(layout, "horizontal",
                                                    {{"none", HorizontalEdge::None},
                                                     {"left", HorizontalEdge::Left},
                                                     {"right", HorizontalEdge::Right},
                                                     {"centre", HorizontalEdge::Centre}},
                                                    place);
        rules.vertical = readEdge<VerticalEdge>(layout, "vertical",
                                                {{"none", VerticalEdge::None},
                                                 {"bottom", VerticalEdge::Bottom},
                                                 {"top", VerticalEdge::Top},
                                                 {"centre", VerticalEdge::Centre}},
                                                place);
        rules.marginLeft = float(readNumber(layout, "left", -extent, extent, place).value_or(0));
        rules.marginRight = float(readNumber(layout, "right", -extent, extent, place).value_or(0));
        rules.marginTop = float(readNumber(layout, "top", -extent, extent, place).value_or(0));
        rules.marginBottom =
            float(readNumber(layout, "bottom", -extent, extent, place).value_or(0));
        rules.percentX = readPercent(layout, "xPercent", -1000.0, place);
        rules.percentY = readPercent(layout, "yPercent", -1000.0, place);
        rules.percentWidth = readPercent(layout, "widthPercent", 0.0, place);
        rules.percentHeight = readPercent(layout, "heightPercent", 0.0, place);
        rules.stretchWidth = readBool(layout, "stretchWidth", place).value_or(false);
        rules.stretchHeight = readBool(layout, "stretchHeight", place).value_or(false);
        return rules;
    }

    template <typename Edge>
    Edge readEdge(const json& layout, const char* key,
                  std::initializer_list<std::pair<std::string_view, Edge>> names,
                  const std::string& place) const {
        // A missing value and a refused one both give Edge::None, the first without a log line.
        // Names are compared exactly, so "Left" is not "left".
        auto text = readString(layout, key, place);
        if (!text)
            return Edge::None;
        for (const auto& [name, edge] : names) {
            if (name == *text)
                return edge;
        }
        std::string choices;
        for (const auto& entry : names)
            choices += (choices.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
        warn(place, std::string("\"") + key + "\" must be one of " + choices);
        return Edge::None;
    }

    // Written as percentages, kept as fractions.
    std::optional<float> readPercent(const json& layout, const char* key, double low,
                                     const std::string& place) const {
        // The limits are in percent and tested before dividing, so 50 becomes 0.5 and 1000 becomes
        // 10.
        auto percent = readNumber(layout, key, low, 1000.0, place);
        return percent ? std::optional<float>(float(*percent / 100.0)) : std::nullopt;
    }

    void addSound(Node* node, const json& sound, const std::string& place) const {
        warnUnknownKeys(sound, kSoundKeys, place);
        // A "file" of the wrong type gives two lines: readString names the type, and the next test
        // says that no sound was added.
        auto file = readString(sound, "file", place);
        if (!file || file->empty()) {
            warn(place, "a sound needs a \"file\"; no sound added");
            return;
        }
        node->addComponent(
            AudioComponent::create(*file, readBool(sound, "loop", place).value_or(false)));
    }

    // --- Timeline ---------------------------------------------------------------------------

    // Walks the node entries as buildNode does, gathering each node's tracks with its path of
    // names below the root.
    void collectTracks(const json& entry, const std::string& place, std::vector<std::string>& path,
                       int depth, std::vector<TimelineTrack>& tracks) const {
        // The same depth limit as in buildNode, kept quiet here; when the tree is built too,
        // buildNode logs it.
        if (depth > m_limits.maxDepth)
            return;
        if (const json* nodeTracks = readObject(entry, "tracks", place))
            readTracks(*nodeTracks, place, path, tracks);
        auto children = entry.find("children");
        if (children == entry.end() || !children->is_array())
            return;
        for (size_t i = 0; i < children->size(); ++i) {
            const json& child = (*children)[i];
            if (!child.is_object())
                continue;
            auto name = child.find("name");
            // An unnamed child still goes on the path, as an empty string. That keeps push and pop
            // paired and lets readTracks see the gap further down: a track on "fish" inside an
            // unnamed node in "bowl" has the path "bowl", "", "fish" and is refused.
            path.push_back(name != child.end() && name->is_string() ? name->get<std::string>()
                                                                    : std::string());
            collectTracks(child, childPlace(place, child, i), path, depth + 1, tracks);
            path.pop_back();
        }
    }

    void readTracks(const json& nodeTracks, const std::string& place,
                    const std::vector<std::string>& path,
                    std::vector<TimelineTrack>& tracks) const {
        // The path of names is all that a track is given to identify its node, so one empty name
        // anywhere makes it unusable. The root's own tracks have an empty path, which passes.
        if (std::find(path.begin(), path.end(), std::string()) != path.end()) {
            warn(place, "an animated node and its parents need names; tracks skipped");
            return;
        }
        // The members come in key order, not in file order, as this JSON type sorts its keys.
        for (auto it = nodeTracks.begin(); it != nodeTracks.end(); ++it) {
            std::string trackPlace = place + "/tracks/" + it.key();
            auto known = std::find_if(std::begin(kTrackNames), std::end(kTrackNames),
                                      [&](const TrackName& t) { return t.name == it.key(); });
            if (known == std::end(kTrackNames)) {
                warn(trackPlace, "unknown track; skipped");
                continue;
            }
            if (!it->is_array()) {
                warn(trackPlace, "a track must be a list of key frames");
                continue;
            }
            std::vector<KeyFrame> frames = readKeyFrames(*it, known->property, trackPlace);
            // An empty track is never stored. lastKeyFrame and framesUpTo depend on that, as both
            // call back() on the frames without a test.
            if (!frames.empty())
                tracks.emplace_back(known->property, path, std::move(frames));
        }
    }

    std::vector<KeyFrame> readKeyFrames(const json& list, TrackProperty property,
                                        const std::string& place) const {
        std::vector<KeyFrame> frames;
        for (size_t i = 0; i < list.size(); ++i) {
            // Counts the frames kept so far, so refused entries do not use up the limit.
            if (frames.size() >= size_t(m_limits.maxKeyFramesPerTrack)) {
                warn(place, "more than " + std::to_string(m_limits.maxKeyFramesPerTrack) +
                                " key frames; the rest are skipped");
                break;
            }
            std::string framePlace = place + "[" + std::to_string(i) + "]";
            if (auto frame = readKeyFrame(list[i], property, framePlace))
                frames.push_back(*frame);
        }
        // Sorting has to keep file order among equal indices, because unique then keeps the first
        // of each run. Frames 10 (a), 0, 10 (b) become 0, 10 (a), 10 (b) and end as 0, 10 (a). The
        // result has strictly rising indices, on which lastKeyFrame and framesUpTo rely.
        std::stable_sort(frames.begin(), frames.end(),
                         [](const KeyFrame& a, const KeyFrame& b) { return a.index < b.index; });
        auto repeated =
            std::unique(frames.begin(), frames.end(),
                        [](const KeyFrame& a, const KeyFrame& b) { return a.index == b.index; });
        if (repeated != frames.end()) {
            warn(place, "several key frames share a frame index; the first of each is kept");
            frames.erase(repeated, frames.end());
        }
        return frames;
    }

    std::optional<KeyFrame> readKeyFrame(const json& entry, TrackProperty property,
                                         const std::string& place) const {
        if (!entry.is_object()) {
            warn(place, "a key frame must be an object; skipped");
            return std::nullopt;
        }
        warnUnknownKeys(entry, kKeyFrameKeys, place);
        KeyFrame frame;
        // readInteger logs a wrong type or range itself but is quiet about a missing key, which
        // the warning below covers.
        auto index = readInteger(entry, "frame", 0, m_limits.maxLastFrame, place);
        if (!index) {
            warn(place, "a key frame needs a \"frame\"; skipped");
            return std::nullopt;
        }
        frame.index = *index;
        if (!readKeyFrameValue(entry, property, frame, place)) {
            warn(place, "key frame skipped");
            return std::nullopt;
        }
        // The easing may fail without losing the frame: an absent or unknown name leaves the
        // KeyFrame's own default.
        if (auto easingName = readString(entry, "easing", place)) {
            auto easing = keyFrameEasingFromName(*easingName);
            if (easing)
                frame.easing = *easing;
            else
                warn(place, "unknown easing \"" + *easingName + "\"; linear is used");
        }
        return frame;
    }

    // Stores the value in the one member that suits the property: vector for position, skew and
    // scale, number for rotation and opacity, visible for a flag. The others keep their defaults.
    // False means that the frame must not be used; the reason has been logged by then.
    bool readKeyFrameValue(const json& entry, TrackProperty property, KeyFrame& frame,
                           const std::string& place) const {
        auto value = entry.find("value");
        if (value == entry.end()) {
            warn(place, "a key frame needs a \"value\"");
            return false;
        }
        const double extent = m_limits.maxExtent;
        std::optional<Vec2> pair;
        std::optional<double> number;
        switch (property) {
            case TrackProperty::Position:
            case TrackProperty::Skew:
                pair = checkPair(*value, "value", -extent, extent, place);
                break;
            case TrackProperty::Scale:
                // Unlike a node's own "scale", a key frame's has to be a pair; a single number is
                // refused.
                pair = checkPair(*value, "value", -m_limits.maxScale, m_limits.maxScale, place);
                break;
            case TrackProperty::Rotation:
                number = checkNumber(*value, "value", -m_limits.maxRotation, m_limits.maxRotation,
                                     place);
                break;
            case TrackProperty::Opacity:
                // Fractions pass here, whereas a node's own "opacity" must be a whole number.
                number = checkNumber(*value, "value", 0, 255, place);
                break;
            case TrackProperty::Visible:
                if (!value->is_boolean()) {
                    warn(place, "\"value\" must be true or false");
                    return false;
                }
                frame.visible = value->get<bool>();
                // A flag returns at once, since the result below looks only at pair and number.
                return true;
        }
        if (pair)
            frame.vector = *pair;
        if (number)
            frame.number = float(*number);
        return pair || number;
    }

    Timeline* assembleTimeline(const json* header, std::vector<TimelineTrack> tracks) const {
        static const json noHeader = json::object();
        const json& timeline = header ? *header : noHeader;
        // The lower bound keeps zero and negative rates out; a missing or refused rate becomes 60.
        double frameRate =
            readNumber(timeline, "frameRate", 1e-3, m_limits.maxFrameRate, "/timeline")
                .value_or(60.0);
        auto lastFrame = readInteger(timeline, "lastFrame", 0, m_limits.maxLastFrame, "/timeline");
        // Without a usable "lastFrame" the timeline ends at the latest clip end or key frame:
        // clips up to 90 and keys up to 120 give 120. Then no key frame lies past the end, so
        // framesUpTo drops frames only when the file gives a "lastFrame".
        if (!lastFrame)
            lastFrame = std::max(lastClipFrame(timeline), lastKeyFrame(tracks));

        Timeline* result = Timeline::create(float(frameRate), *lastFrame);
        for (TimelineTrack& track : tracks) {
            // When all of a track's frames lie past the end, nothing is kept and the track is left
            // out.
            if (auto kept = framesUpTo(track, *lastFrame); !kept.empty())
                result->addTrack(
                    TimelineTrack(track.getProperty(), track.getTargetPath(), std::move(kept)));
        }
        // Comes after create, because the clips are checked against the timeline's last frame.
        addClips(result, timeline);
        return result;
    }

    // The last frame of each track has its highest index, as the frames are sorted; no tracks at
    // all gives 0.
    static int lastKeyFrame(const std::vector<TimelineTrack>& tracks) {
        int last = 0;
        for (const TimelineTrack& track : tracks)
            last = std::max(last, track.getFrames().back().index);
        return last;
    }

    int lastClipFrame(const json& timeline) const {
        int last = 0;
        auto clips = timeline.find("clips");
        if (clips == timeline.end() || !clips->is_object())
            return last;
        for (const json& clip : *clips) {
            // An entry that is not an object gets clip.end(), so that one test covers it along
            // with a missing "end". Nothing is logged here; addClips reports bad clips.
            auto end = clip.is_object() ? clip.find("end") : clip.end();
            // Clamped before the cast, so that an end of 5000000000 gives maxLastFrame, not an
            // overflowed int.
            if (end != clip.end() && end->is_number_integer())
                last = std::max(last, int(std::clamp<long long>(end->get<long long>(), 0,
                                                                m_limits.maxLastFrame)));
        }
        return last;
    }

    std::vector<KeyFrame> framesUpTo(const TimelineTrack& track, int lastFrame) const {
        const auto& frames = track.getFrames();
        // The last frame has the highest index, so this test alone shows that nothing needs
        // dropping.
        if (frames.back().index <= lastFrame)
            return frames;
        warn("/timeline", "key frames of '" + track.getTargetName() + "' after frame " +
                              std::to_string(lastFrame) + " are dropped");
        // Frames 0, 30 and 90 with a last frame of 60 leave 0 and 30; the result may also be
        // empty.
        std::vector<KeyFrame> kept;
        std::copy_if(frames.begin(), frames.end(), std::back_inserter(kept),
                     [&](const KeyFrame& f) { return f.index <= lastFrame; });
        return kept;
    }

    void addClips(Timeline* timeline, const json& header) const {
        const json* clips = readObject(header, "clips", "/timeline");
        if (!clips)
            return;
        for (auto it = clips->begin(); it != clips->end(); ++it) {
            std::string place = "/timeline/clips/" + it.key();
            if (!it->is_object()) {
                warn(place, "a clip must be an object with \"start\" and \"end\"; skipped");
                continue;
            }
            warnUnknownKeys(*it, kClipKeys, place);
            int last = timeline->getLastFrame();
            auto start = readInteger(*it, "start", 0, last, place);
            auto end = readInteger(*it, "end", 0, last, place);
            // readInteger has refused anything outside 0..last, so only the order is left to test;
            // a start equal to the end passes.
            if (!start || !end || *start > *end) {
                warn(place,
                     "a clip needs 0 <= start <= end <= " + std::to_string(last) + "; skipped");
                continue;
            }
            timeline->addClip({it.key(), *start, *end});
        }
    }

    const std::string& m_file;
    const SceneReaderLimits& m_limits;
    // Nodes built so far, plus one for each entry skipped once the limit is reached. It is never
    // set back, so a parser serves one document.
    int m_nodeCount = 0;
};

// The document text of a scene file through the search paths, or none (logged).
std::optional<std::string> readSceneText(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(file);
    auto fault = [&](const char* message) {
        logTagged(LogPriority::Warn, "studio", "%s: %s", file.c_str(), message);
        return std::nullopt;
    };
    if (fullPath.empty())
        return fault("file not found in the search paths");
    // The error_code form reports failure instead of throwing, and the size test comes before the
    // read so that an oversized file is not loaded.
    std::error_code error;
    auto bytes = std::filesystem::file_size(fullPath, error);
    if (error)
        return fault("not a readable file");
    if (bytes > g_limits.maxFileBytes)
        return fault("file too large");
    return files->getStringFromFile(file);
}

enum class Wanted { Root, Timeline, Both };

// The whole document once; the parts that the caller asked for.
LoadedScene readScene(const std::string& text, const std::string& fileLabel, Wanted wanted) {
    // Without a wanted root no factory runs; without a wanted timeline the tracks are neither read
    // nor checked.
    const bool wantRoot = wanted != Wanted::Timeline;
    const bool wantTimeline = wanted != Wanted::Root;
    SceneFileParser parser(fileLabel, g_limits);
    auto document = parser.parseDocument(text);
    LoadedScene scene;
    if (wantRoot) {
        // An unreadable document and an unusable root come out alike: a log line and an empty node
        // in place of null.
        scene.root = document ? parser.buildRoot(*document) : nullptr;
        if (!scene.root) {
            logTagged(LogPriority::Warn, "studio", "%s: loaded as an empty root",
                      fileLabel.c_str());
            scene.root = Node::create();
        }
    }
    if (wantTimeline && document)
        scene.timeline = parser.buildTimeline(*document);
    return scene;
}

LoadedScene readSceneFile(const std::string& file, Wanted wanted) {
    auto text = readSceneText(file);
    if (text)
        return readScene(*text, file, wanted);
    // readSceneText has logged the reason. The caller gets an empty root if one was wanted, as for
    // a broken document, and no timeline.
    return {wanted == Wanted::Timeline ? nullptr : Node::create(), nullptr};
}

}  // namespace

Node* SceneReader::createNode(const std::string& file) {
    return readSceneFile(file, Wanted::Root).root;
}

// Null when the file cannot be read, or when it has neither a "timeline" nor any tracks, so
// callers have to check.
Timeline* SceneReader::createTimeline(const std::string& file) {
    return readSceneFile(file, Wanted::Timeline).timeline;
}

LoadedScene SceneReader::createScene(const std::string& file) {
    return readSceneFile(file, Wanted::Both);
}

Node* SceneReader::createNodeFromText(const std::string& text, const std::string& fileLabel) {
    return readScene(text, fileLabel, Wanted::Root).root;
}

Timeline* SceneReader::createTimelineFromText(const std::string& text,
                                              const std::string& fileLabel) {
    return readScene(text, fileLabel, Wanted::Timeline).timeline;
}

LoadedScene SceneReader::createSceneFromText(const std::string& text,
                                             const std::string& fileLabel) {
    return readScene(text, fileLabel, Wanted::Both);
}

const SceneReaderLimits& SceneReader::getLimits() {
    return g_limits;
}

// Takes a copy, so the caller's object may go away afterwards.
void SceneReader::setLimits(const SceneReaderLimits& limits) {
    g_limits = limits;
}

}  // namespace engine
