#pragma once

#include <string>

class DynObject;

// The name record of one class that can be made by name (the studio components are named
// after their class). Each registered class owns one as its static `_classInfo`, whose
// construction registers it.
class DynClassInfo {
  public:
    using Creator = DynObject* (*)();

    DynClassInfo(std::string className, Creator creator);

    const std::string& getClassName() const { return m_className; }
    Creator getCreator() const { return m_creator; }

  private:
    std::string m_className;
    Creator m_creator;
};
