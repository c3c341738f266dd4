#pragma once

#include <vector>

namespace engine {

class Ref;

// Objects handed over by autorelease(); drained once per frame by the director.
class AutoreleasePool {
  public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

  private:
    std::vector<Ref*> m_objects;
    bool m_clearing = false;
};

}  // namespace engine
