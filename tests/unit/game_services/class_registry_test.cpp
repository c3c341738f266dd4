/*
 * Checks that objects can be made from a class name through a registry, and that some shared
 * strings hold their starting values. Sample registers itself through the class macros, and
 * createDynObject looks up its name, makes the object and runs init(). Names that cannot produce
 * an object give null.
 */
#include <gtest/gtest.h>

#include "SharedGlobals.h"
#include "common/DynObject.h"
#include "engine/base/Ref.h"

namespace {

// A registered class as the framework classes declare themselves; init() fails on request.
class Sample : public engine::Ref, public DynObject {
    DYN_DECLARE_CLASS(Sample)

  public:
    // Shared by all tests in the process, so a test that sets it puts it back.
    static bool s_initFails;
    bool init() { return !s_initFails; }
};
bool Sample::s_initFails = false;
DYN_IMPLEMENT_CLASS(Sample)

DynObject* makeNothing() {
    return nullptr;
}

TEST(ClassRegistryTest, RegisteredClassIsMadeByItsName) {
    Sample::s_initFails = false;
    DynObject* made = DynObject::createDynObject("Sample");
    ASSERT_NE(dynamic_cast<Sample*>(made), nullptr);
    EXPECT_EQ(made->getClassInfo()->getClassName(), "Sample");
}

TEST(ClassRegistryTest, FailedInitMakesNothing) {
    Sample::s_initFails = true;
    EXPECT_EQ(DynObject::createDynObject("Sample"), nullptr);
    Sample::s_initFails = false;
}

TEST(ClassRegistryTest, UnknownEmptyAndCreatorlessNamesMakeNothing) {
    EXPECT_EQ(DynObject::createDynObject(""), nullptr);
    EXPECT_EQ(DynObject::createDynObject("NoSuchLayer"), nullptr);
    // DynObject is registered but has no creator, so its null comes by another route than that of
    // an unknown name.
    ASSERT_NE(DynObject::findClassInfo("DynObject"), nullptr);
    EXPECT_EQ(DynObject::createDynObject("DynObject"), nullptr);
}

TEST(ClassRegistryTest, SecondRegistrationOfANameKeepsTheFirst) {
    static DynClassInfo first("HomeLayer", &Sample::createObject);
    const DynClassInfo* registered = DynObject::findClassInfo("HomeLayer");
    ASSERT_NE(registered, nullptr);
    // A later entry does not displace the one already found under its name. Register() still
    // answers true, for the repeated name and for null alike.
    static DynClassInfo second("HomeLayer", &makeNothing);
    EXPECT_TRUE(DynObject::Register(&second));
    EXPECT_EQ(DynObject::findClassInfo("HomeLayer"), registered);
    EXPECT_NE(registered->getCreator(), &makeNothing);
    EXPECT_TRUE(DynObject::Register(nullptr));
}

TEST(SharedGlobalsTest, CakeFlavourIsStrawberryBeforeTheChoice) {
    EXPECT_EQ(g_choose_waste, "strawberry");
    EXPECT_EQ(g_path + "dialog/popup_bg.png", "kelvra/png/cake/dialog/popup_bg.png");
    // rfind with position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(g_dialog_font.rfind(g_path, 0), 0u);
}

}  // namespace
