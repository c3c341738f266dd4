// Scene files from memory: the node tree, its layout at one screen size, and the timeline
// bound to that tree and played through every clip.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/StudioLayout.h"
#include "engine/studio/Timeline.h"

using namespace engine;

namespace {

// Plays each clip once and looped, with one ordinary frame step and one of half a second, then
// drives the timeline by frame number. The target is bound first and detached last, so all the
// stepping happens on a bound tree.
void playEveryClip(Timeline* timeline, Node* root) {
    timeline->startWithTarget(root);
    int calls = 0;
    timeline->setLastFrameCallback([&calls] { ++calls; });
    for (const TimelineClip& clip : timeline->getClips()) {
        for (bool loop : {false, true}) {
            timeline->play(clip.name, loop);
            timeline->step(1.0f / 60.0f);
            timeline->step(0.5f);
        }
    }
    timeline->gotoFrameAndPlay(0, true);
    timeline->step(10.0f);
    timeline->gotoFrameAndPause(timeline->getLastFrame());
    timeline->detachNode(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz_support::quietInput(data, size);
    LoadedScene scene = SceneReader::createSceneFromText(text, "fuzz.csb");
    // The root needs its size before layoutChildren, which lays the children out inside it.
    scene.root->setContentSize({640, 960});
    layoutChildren(scene.root);
    if (scene.timeline)
        playEveryClip(scene.timeline, scene.root);
    // Comes after the last use of the scene, and keeps pooled objects from piling up from one
    // input to the next.
    AutoreleasePool::getInstance()->clear();
    return 0;
}
