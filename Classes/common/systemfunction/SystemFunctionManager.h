#pragma once

#include <jni.h>

#include <array>
#include <string>

#include "common/systemfunction/DeviceServices.h"

// The native half of the bridge to the Android side's service object: it keeps the object
// and the identifiers of its methods and makes the calls. Until init() has found every
// method it is unready, and every call logs its failure and gives a neutral answer.
class SystemFunctionManager : public DeviceServices {
  public:
    static SystemFunctionManager* getInstance();
    // Frees the manager; the next getInstance() makes a fresh, unready one.
    static void destroy();
    // True once the Android side has introduced itself (whether or not init() succeeded):
    // from then on the device services are the bridge's.
    static bool hasJavaSide() { return s_javaSide; }

    bool init(JNIEnv* env, jobject serviceObject);
    bool isReady() const { return m_serviceObject != nullptr; }

    std::string getSdCardPath() override;
    int listAssetFiles(const std::string& folder) override;
    void refreshDCIM(const std::string& path) override;
    void sendEmailAndFilePic(const std::string& subject, const std::string& message,
                             const std::string& filePath) override;
    void doNewsBlast() override;

  private:
    // In the order init() looks them up.
    enum Method { GetSdCardPath, RefreshDCIM, ListAssetFiles, SendEmailAndFilePic, NewsBlast };
    static constexpr size_t METHOD_COUNT = 5;

    SystemFunctionManager() = default;
    ~SystemFunctionManager() override;
    SystemFunctionManager(const SystemFunctionManager&) = delete;
    SystemFunctionManager& operator=(const SystemFunctionManager&) = delete;

    bool lookUpMethods(JNIEnv* env);
    void releaseReferences();
    // The calling thread's environment when the bridge is ready; else logs the failure of
    // `operation` and gives null.
    JNIEnv* readyEnvironment(const char* operation) const;
    // Logs and clears a Java exception left by the call named `operation`; true when there was one.
    static bool clearException(JNIEnv* env, const char* operation);
    void callVoidWithStrings(Method method, const char* operation,
                             std::initializer_list<const std::string*> arguments);

    static SystemFunctionManager* s_instance;
    static bool s_javaSide;

    JavaVM* m_vm = nullptr;
    jclass m_serviceClass = nullptr;    // global reference
    jobject m_serviceObject = nullptr;  // global reference, set last
    std::array<jmethodID, METHOD_COUNT> m_methods{};
};
