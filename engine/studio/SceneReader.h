#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Node;
class Timeline;

// Bounds on what a scene file may ask for; anything beyond is logged and left out.
struct SceneReaderLimits {
    std::size_t maxFileBytes = 8 * 1024 * 1024;
    int maxDepth = 64;
    int maxNodes = 10000;
    // Largest absolute position, size, margin or skew, in points.
    float maxExtent = 100000.0f;
    float maxScale = 1000.0f;
    float maxRotation = 36000.0f;
    float maxFrameRate = 1000.0f;
    int maxLastFrame = 1000000;
    int maxKeyFramesPerTrack = 100000;
};

// A scene file's node tree with its timeline (null when the file has none).
struct LoadedScene {
    Node* root = nullptr;
    Timeline* timeline = nullptr;
};

// Reads the game's studio scene files (".csb", a JSON document; see docs/asset-formats.md).
// Node kinds come from the NodeKindRegistry. Faults are logged with the file and the place:
// a bad field is ignored, a bad node is skipped with its subtree, and a file that cannot be
// read at all gives an empty root.
class SceneReader {
  public:
    // The file is found through the search paths. Never null: an empty root on failure.
    static Node* createNode(const std::string& file);
    // Null when the file has no timeline or cannot be read.
    static Timeline* createTimeline(const std::string& file);
    // Both from one reading of the file.
    static LoadedScene createScene(const std::string& file);

    // The same from a document in memory; `fileLabel` names it in log lines.
    static Node* createNodeFromText(const std::string& text, const std::string& fileLabel);
    static Timeline* createTimelineFromText(const std::string& text, const std::string& fileLabel);
    static LoadedScene createSceneFromText(const std::string& text, const std::string& fileLabel);

    static const SceneReaderLimits& getLimits();
    static void setLimits(const SceneReaderLimits& limits);
};

}  // namespace engine
