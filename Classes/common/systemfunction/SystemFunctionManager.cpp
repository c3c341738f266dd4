/*
 * Carries calls from native code to one Java service object over JNI and brings the answers back.
 * init() caches a global reference to the object's class, then the method ids, then the object
 * itself; calls are refused until that last reference is set. Each call fetches the environment of
 * its own thread, which must be attached to the VM already. A Java exception ends as a log line
 * and a neutral result.
 */
#include "common/systemfunction/SystemFunctionManager.h"

#include <iterator>
#include <vector>

#include "engine/base/Log.h"

namespace {

const char* const LOG_TAG = "from jni";

// A row's index is its Method value, as lookUpMethods() stores row i's id in m_methods[i]. Rows
// and enum must change together: listAssetFiles is row 2 and ListAssetFiles is 2. The signature
// must also suit the JNI call used, here (String) to int through CallIntMethod.
struct JavaMethod {
    const char* name;
    const char* signature;
    const char* lookupFailure;
};

// The lookup order is fixed: the first method that is missing ends init().
const JavaMethod JAVA_METHODS[] = {
    {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!"},
    {"refreshDCIM", "(Ljava/lang/String;)V", "get MethodRefreshDCIM id Failed!"},
    {"listAssetFiles", "(Ljava/lang/String;)I", "get MethodListAsset id Failed!"},
    {"sendEmailAndFilePic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     "get MethodSendEmailAndFilePic id Failed!"},
    {"newsBlast", "()V", "get MethodNewsBlast id Failed!"},
};

void logError(const char* message) {
    engine::logTagged(engine::LogPriority::Error, LOG_TAG, "%s", message);
}

void logFailure(const char* operation) {
    engine::logTagged(engine::LogPriority::Error, LOG_TAG, "SystemFunctionManager::%s() failed!",
                      operation);
}

// Consumes the local reference `text`, so the caller must not use it afterwards. Null gives an
// empty string.
std::string toStdString(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result = chars ? chars : "";
    if (chars)
        env->ReleaseStringUTFChars(text, chars);
    // A local reference otherwise lasts until control returns to Java, so repeated calls would
    // pile them up.
    env->DeleteLocalRef(text);
    return result;
}

}  // namespace

SystemFunctionManager* SystemFunctionManager::s_instance = nullptr;
// destroy() leaves this set, so a fresh manager can be unready while hasJavaSide() is still true.
bool SystemFunctionManager::s_javaSide = false;

SystemFunctionManager* SystemFunctionManager::getInstance() {
    if (!s_instance)
        s_instance = new SystemFunctionManager();
    return s_instance;
}

void SystemFunctionManager::destroy() {
    delete s_instance;
    s_instance = nullptr;
}

SystemFunctionManager::~SystemFunctionManager() {
    releaseReferences();
}

// Serves both the destructor and a repeated init(). On the first init() m_vm is still null, so it
// returns at once.
void SystemFunctionManager::releaseReferences() {
    JNIEnv* env = nullptr;
    if (!m_vm || m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return;
    // The object's reference goes too: kept, it would pin the Java service object for good.
    if (m_serviceObject)
        env->DeleteGlobalRef(m_serviceObject);
    if (m_serviceClass)
        env->DeleteGlobalRef(m_serviceClass);
    m_serviceObject = nullptr;
    m_serviceClass = nullptr;
    // Method ids are not references, so there is nothing to delete; they are just forgotten with
    // their class.
    m_methods.fill(nullptr);
}

bool SystemFunctionManager::init(JNIEnv* env, jobject serviceObject) {
    s_javaSide = true;
    releaseReferences();
    env->GetJavaVM(&m_vm);
    jclass serviceClass = serviceObject ? env->GetObjectClass(serviceObject) : nullptr;
    if (!serviceClass) {
        logError("get STSystemFunction class Failed!");
        return false;
    }
    // The local reference would die with this native call. The global one keeps the class loaded,
    // and with it the cached ids valid.
    m_serviceClass = static_cast<jclass>(env->NewGlobalRef(serviceClass));
    env->DeleteLocalRef(serviceClass);
    if (!lookUpMethods(env))
        return false;
    // Stored last because readiness is judged by this pointer alone: an earlier return leaves the
    // bridge unready.
    m_serviceObject = env->NewGlobalRef(serviceObject);
    if (!m_serviceObject) {
        logError("Cache stSFJava Failed!");
        return false;
    }
    return true;
}

bool SystemFunctionManager::lookUpMethods(JNIEnv* env) {
    static_assert(std::size(JAVA_METHODS) == METHOD_COUNT, "one lookup per bridge method");
    for (size_t i = 0; i < METHOD_COUNT; ++i) {
        const JavaMethod& method = JAVA_METHODS[i];
        m_methods[i] = env->GetMethodID(m_serviceClass, method.name, method.signature);
        if (!m_methods[i]) {
            // The failed lookup leaves a NoSuchMethodError pending; the Java side must not
            // receive it as a crash of its nativeInit call.
            env->ExceptionClear();
            logError(method.lookupFailure);
            return false;
        }
    }
    return true;
}

JNIEnv* SystemFunctionManager::readyEnvironment(const char* operation) const {
    JNIEnv* env = nullptr;
    // A set m_serviceObject implies that init() has filled m_vm, so the order of this test keeps a
    // null m_vm from being used.
    if (!m_serviceObject ||
        m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        logFailure(operation);
        return nullptr;
    }
    return env;
}

bool SystemFunctionManager::clearException(JNIEnv* env, const char* operation) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    engine::logTagged(engine::LogPriority::Error, LOG_TAG,
                      "SystemFunctionManager::%s(): the Java side threw", operation);
    return true;
}

std::string SystemFunctionManager::getSdCardPath() {
    JNIEnv* env = readyEnvironment("getSdCardPath");
    if (!env)
        return {};
    auto path =
        static_cast<jstring>(env->CallObjectMethod(m_serviceObject, m_methods[GetSdCardPath]));
    if (clearException(env, "getSdCardPath"))
        return {};
    return toStdString(env, path);
}

int SystemFunctionManager::listAssetFiles(const std::string& folder) {
    JNIEnv* env = readyEnvironment("listAssetFiles");
    if (!env)
        return 0;
    jstring javaFolder = env->NewStringUTF(folder.c_str());
    jint count = env->CallIntMethod(m_serviceObject, m_methods[ListAssetFiles], javaFolder);
    // The result is kept so that the folder string is released whether or not Java threw.
    bool threw = clearException(env, "listAssetFiles");
    env->DeleteLocalRef(javaFolder);
    return threw ? 0 : count;
}

// Serves methods with zero, one or three strings, since the jvalue array can have any length.
// Arguments must come in the order of the Java signature.
void SystemFunctionManager::callVoidWithStrings(
    Method method, const char* operation, std::initializer_list<const std::string*> arguments) {
    JNIEnv* env = readyEnvironment(operation);
    if (!env)
        return;
    std::vector<jvalue> values;
    for (const std::string* argument : arguments) {
        jvalue value;
        value.l = env->NewStringUTF(argument->c_str());
        values.push_back(value);
    }
    env->CallVoidMethodA(m_serviceObject, m_methods[method], values.data());
    clearException(env, operation);
    for (const jvalue& value : values)
        env->DeleteLocalRef(value.l);
}

void SystemFunctionManager::refreshDCIM(const std::string& path) {
    callVoidWithStrings(RefreshDCIM, "refreshDCIM", {&path});
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject,
                                                const std::string& message,
                                                const std::string& filePath) {
    callVoidWithStrings(SendEmailAndFilePic, "sendEmailAndFilePic",
                        {&subject, &message, &filePath});
}

void SystemFunctionManager::doNewsBlast() {
    // The log uses the C++ name; the Java method is newsBlast.
    callVoidWithStrings(NewsBlast, "doNewsBlast", {});
}
