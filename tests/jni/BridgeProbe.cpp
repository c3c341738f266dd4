// Native methods of com.pelmora.bridgetest.Probe: the game's side of the bridge, called the way
// the screens call it, plus the bridge's log lines for the Java checks to read.

#include <jni.h>

#include <string>
#include <vector>

#include "common/systemfunction/STSystemFunction.h"
#include "common/systemfunction/SystemFunctionManager.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace {

// Keeps the bridge's error lines from the moment the log sink catches them until takeLog hands
// them to Java. The static is built on first use, so it is ready whenever the first line arrives.
std::vector<std::string>& bridgeLog() {
    static std::vector<std::string> lines;
    return lines;
}

// Copies the characters before giving them back, as the pointer is not valid after the release.
// `text` must not be null, and the bytes are JNI's modified UTF-8.
std::string toStdString(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result = chars;
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

}  // namespace

extern "C" {

// The VM calls this when the library is loaded, so the sink is in place before a probe method can
// run. Lines with another tag or a lower priority are not kept.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    engine::setLogSink(
        [](engine::LogPriority priority, const std::string& tag, const std::string& line) {
            if (tag == "from jni" && priority == engine::LogPriority::Error)
                bridgeLog().push_back(line);
        });
    return JNI_VERSION_1_6;
}

// Taking the log empties it, so a call returns only the lines added since the one before.
JNIEXPORT jobjectArray JNICALL Java_com_pelmora_bridgetest_Probe_takeLog(JNIEnv* env, jclass) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray lines = env->NewObjectArray(jsize(bridgeLog().size()), stringClass, nullptr);
    for (size_t i = 0; i < bridgeLog().size(); ++i) {
        jstring line = env->NewStringUTF(bridgeLog()[i].c_str());
        env->SetObjectArrayElement(lines, jsize(i), line);
        // The array keeps the string alive, so the local reference can go at once; a long log
        // would otherwise pile up references until the method returns.
        env->DeleteLocalRef(line);
    }
    bridgeLog().clear();
    return lines;
}

JNIEXPORT jstring JNICALL Java_com_pelmora_bridgetest_Probe_sdCardPath(JNIEnv* env, jclass) {
    return env->NewStringUTF(STSystemFunction().getSDCardPath().c_str());
}

JNIEXPORT jint JNICALL Java_com_pelmora_bridgetest_Probe_listAssetFiles(JNIEnv* env, jclass,
                                                                        jstring folder) {
    return STSystemFunction().listAssetFiles(toStdString(env, folder));
}

JNIEXPORT void JNICALL Java_com_pelmora_bridgetest_Probe_refreshDCIM(JNIEnv* env, jclass,
                                                                     jstring path) {
    STSystemFunction().refreshDCIM(toStdString(env, path));
}

JNIEXPORT void JNICALL Java_com_pelmora_bridgetest_Probe_sendEmail(JNIEnv* env, jclass,
                                                                   jstring subject, jstring message,
                                                                   jstring file) {
    STSystemFunction().sendEmailAndFilePic(toStdString(env, subject), toStdString(env, message),
                                           toStdString(env, file));
}

JNIEXPORT void JNICALL Java_com_pelmora_bridgetest_Probe_newsBlast(JNIEnv*, jclass) {
    STSystemFunction().showNewsBlast(1);
}

// 0 when the callback said false, 1 when it said true, -1 when it was not called.
JNIEXPORT jint JNICALL Java_com_pelmora_bridgetest_Probe_saveToAlbum(JNIEnv* env, jclass,
                                                                     jstring album) {
    auto* photo = new engine::Image();
    // 4 x 4 pixels of 4 bytes each, 64 bytes in all, each set to 200.
    photo->initWithRawData(std::vector<uint8_t>(4 * 4 * 4, 200), 4, 4);
    // The callback writes to this local variable, so an answer counts only when it comes before
    // saveToAlbum returns.
    int answer = -1;
    STSystemFunction().saveToAlbum(
        photo, [&](bool saved) { answer = saved ? 1 : 0; }, toStdString(env, album));
    // Gives up the reference that came with `new`.
    photo->release();
    return answer;
}

JNIEXPORT void JNICALL Java_com_pelmora_bridgetest_Probe_destroyManager(JNIEnv*, jclass) {
    SystemFunctionManager::destroy();
}

JNIEXPORT jboolean JNICALL Java_com_pelmora_bridgetest_Probe_managerReady(JNIEnv*, jclass) {
    // Asks getInstance on each call, so no pointer is held across a destroyManager call.
    return SystemFunctionManager::getInstance()->isReady();
}

}  // extern "C"
