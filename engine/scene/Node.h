#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Containers.h"
#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

class Action;
class ActionManager;
class Component;
class EventDispatcher;
class EventListener;
class Renderer;
class Scene;
class Scheduler;

// A scene-graph node: transform, children, life cycle, actions, timers and components.
class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- Transform -------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    // Unit-square fractions; the pivot for scale, rotation and skew.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position is the lower-left corner (layers and scenes default to it).
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful as "the" scale when x and y are equal.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotationX; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with the node's anchor point as the local origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The node's rectangle in its parent's space.
    Rect getBoundingBox() const;

    // --- Order, identity, visibility ------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // --- Opacity and colour -----------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacityEnabled; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColorEnabled; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- User data ----------------------------------------------------------------------
    void setUserData(intptr_t data) { m_userData = data; }
    intptr_t getUserData() const { return m_userData; }
    // Retained.
    void setUserObject(Ref* object) { assignRetained(m_userObject, object); }
    Ref* getUserObject() const { return m_userObject; }

    // --- Children -------------------------------------------------------------------------
    // A null child is ignored (logged). Adding to a running parent runs the entry callbacks.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The first node called `name` below this one, depth first (a child before its own
    // children, children in order), or null.
    Node* findDescendantByName(const std::string& name) const;
    const Vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // The scene this node is in, or null.
    Scene* getScene() const;

    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts children by local z, then by insertion order (stable).
    void sortAllChildren();

    // --- Life cycle -----------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    void setOnEnterCallback(std::function<void()> cb) { m_onEnterCallback = std::move(cb); }
    void setOnExitCallback(std::function<void()> cb) { m_onExitCallback = std::move(cb); }
    void setOnEnterTransitionDidFinishCallback(std::function<void()> cb) {
        m_onEnterTransitionDidFinishCallback = std::move(cb);
    }
    void setOnExitTransitionDidStartCallback(std::function<void()> cb) {
        m_onExitTransitionDidStartCallback = std::move(cb);
    }

    // Pauses / resumes actions, timers and event listeners of this node (off-stage state).
    void pause();
    void resume();

    // --- Actions ------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // A running action with that tag, or null.
    Action* getActionByTag(int tag) const;
    // Actions alone; timers and listeners keep running.
    void pauseActions();
    void resumeActions();
    size_t getNumberOfRunningActions() const;

    // --- Timers -------------------------------------------------------------------------------
    // The first call comes one interval after scheduling; interval 0 means every frame.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key) {
        schedule(std::move(callback), 0.0f, key);
    }
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    // --- Components ---------------------------------------------------------------------------
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    bool removeComponent(const std::string& name);
    bool removeComponent(Component* component);
    void removeAllComponents();
    const Vector<Component*>& getComponents() const { return m_components; }

    // --- Drawing ---------------------------------------------------------------------------------
    // Visits children with negative z, draws itself, then the rest.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer* renderer, const AffineTransform& transform);

    // Order among siblings with equal z (insertion order).
    unsigned getOrderOfArrival() const { return m_orderOfArrival; }

    // Nodes alive in the process right now, counted in every build: a screen that was left
    // and freed brings it back to where it was before the screen came.
    static size_t getLiveCount() { return s_liveCount; }

    // The services the node talks to (the director's by default).
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

  public:
    Node();

  protected:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, long index, bool cleanup);
    void setParent(Node* parent) { m_parent = parent; }

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    float m_rotationX = 0.0f;
    float m_skewX = 0.0f, m_skewY = 0.0f;
    bool m_ignoreAnchorPointForPosition = false;

    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    bool m_visible = true;

    uint8_t m_realOpacity = 255, m_displayedOpacity = 255;
    Color3B m_realColor, m_displayedColor;
    bool m_cascadeOpacityEnabled = false;
    bool m_cascadeColorEnabled = false;

    intptr_t m_userData = 0;
    Ref* m_userObject = nullptr;

    Node* m_parent = nullptr;
    Vector<Node*> m_children;
    bool m_reorderChildDirty = false;
    bool m_running = false;
    bool m_transitionFinished = false;
    bool m_actionsPaused = false;

    Vector<Component*> m_components;

    std::function<void()> m_onEnterCallback, m_onExitCallback;
    std::function<void()> m_onEnterTransitionDidFinishCallback, m_onExitTransitionDidStartCallback;

  private:
    static inline size_t s_liveCount = 0;  // main thread only, like the whole scene graph

    friend class EventDispatcher;
    // The event dispatcher's scene-graph listeners for this node, in registration order; kept
    // here so that a touch can walk the tree without a lookup per node. Not retained.
    std::vector<EventListener*> m_eventListeners;
};

}  // namespace engine
