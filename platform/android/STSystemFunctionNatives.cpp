// The native methods of the Android side's service class
// com.common.android.jni.STSystemFunction.

#include <jni.h>

#include "common/systemfunction/SystemFunctionManager.h"
#include "engine/base/Log.h"

extern "C" {

// The JVM finds this function by its symbol name, so renaming the Java package, class or method
// breaks the link. `service` is a local reference, valid only until this call returns.
JNIEXPORT void JNICALL Java_com_common_android_jni_STSystemFunction_nativeInit(JNIEnv* env,
                                                                               jobject service) {
    engine::logTagged(engine::LogPriority::Error, "from jni", "%s", __func__);
    SystemFunctionManager::getInstance()->init(env, service);
}

// Counterpart of nativeInit; it needs neither the environment nor the object.
JNIEXPORT void JNICALL Java_com_common_android_jni_STSystemFunction_nativeDestroy(JNIEnv*,
                                                                                  jobject) {
    SystemFunctionManager::destroy();
}

}  // extern "C"
