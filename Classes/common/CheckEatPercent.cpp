/*
 * A repeating timer renders the nodes one by one into a reused texture and compares their pixel
 * total with a stored baseline. onEnter and setEnabled start the timer through scheduleCheck, and
 * onExit stops it. Nodes should be added before the first check, since a later one would count
 * against a baseline that lacks it.
 */
#include "common/CheckEatPercent.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

const char* const kCheckKey = "checkSchedle";
const float kCheckInterval = 2.0f;

std::string fourDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

}  // namespace

CheckEatPercent::CheckEatPercent() : m_scheduler(Director::getInstance()->getScheduler()) {}

CheckEatPercent::~CheckEatPercent() {
    // The timer's closure holds a raw pointer to this component, so it must not outlive it.
    m_scheduler->unscheduleAllForTarget(this);
}

bool CheckEatPercent::init() {
    setName("CheckEatPercent");
    return true;
}

void CheckEatPercent::scheduleCheck() {
    // Enabling and entering can both lead here; the test keeps the running timer and its phase.
    if (m_scheduler->isScheduled(kCheckKey, this))
        return;
    m_scheduler->schedule([this](float dt) { checkSchedle(dt); }, this, kCheckInterval,
                          Scheduler::REPEAT_FOREVER, 0.0f, false, kCheckKey);
}

void CheckEatPercent::setEnabled(bool enabled) {
    Component::setEnabled(enabled);
    if (enabled)
        scheduleCheck();
}

void CheckEatPercent::onEnter() {
    Component::onEnter();
    if (isEnabled())
        scheduleCheck();
}

void CheckEatPercent::onExit() {
    m_scheduler->unschedule(kCheckKey, this);
    Component::onExit();
}

void CheckEatPercent::reset() {
    m_wholeCount = 0;
    m_currentCount = 0;
}

void CheckEatPercent::addCheckNode(Node* node) {
    if (node)
        m_checkNodes.pushBack(node);
}

RenderTexture* CheckEatPercent::target() {
    Size visible = Director::getInstance()->getVisibleSize();
    int width = static_cast<int>(visible.width), height = static_cast<int>(visible.height);
    // The texture is replaced when the visible size changes in whole pixels. If creation gives
    // null, the next check tries again.
    if (!m_target || m_target->getPixelsWide() != width || m_target->getPixelsHigh() != height)
        m_target = Retained<RenderTexture>(RenderTexture::create(visible.width, visible.height));
    return m_target.get();
}

size_t CheckEatPercent::countDrawnPixels(RenderTexture* target, Node* node) {
    // Cleared for every node, so pixels of the node drawn before are not counted twice.
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(node);
    target->end();
    // Pixels outside the drawn rectangle are clear and would not count anyway.
    return target->countVisiblePixels(target->getDrawnRect());
}

void CheckEatPercent::checkSchedle(float) {
    if (!isEnabled() || m_checkNodes.empty())
        return;
    RenderTexture* drawing = target();
    if (!drawing)
        return;  // logged by the target
    size_t count = 0;
    for (Node* node : m_checkNodes)
        count += countDrawnPixels(drawing, node);
    TraceFields fields = {{"nodes", std::to_string(m_checkNodes.size())}};
    if (m_wholeCount == 0) {
        // Zero means that no baseline exists yet. A first check that finds nothing therefore
        // stores 1; otherwise each later check would go on taking the baseline again.
        m_wholeCount = std::max<size_t>(count, 1);
        fields.push_back({"whole", std::to_string(m_wholeCount)});
        traceEvent("eaten", fields);
        return;
    }
    m_currentCount = count;
    // A baseline of 8000 with 2000 pixels left gives 0.75. Nodes that show more than at the
    // baseline give a negative share: 10000 pixels make -0.25.
    double share = 1.0 - double(m_currentCount) / double(m_wholeCount);
    fields.push_back({"whole", std::to_string(m_wholeCount)});
    fields.push_back({"current", std::to_string(m_currentCount)});
    fields.push_back({"share", fourDecimals(share)});
    traceEvent("eaten", fields);
    if (shareCallback)
        shareCallback(static_cast<float>(share));
}
