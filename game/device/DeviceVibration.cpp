#include "game/device/DeviceVibration.h"

#include "engine/platform/Vibration.h"

#ifdef __ANDROID__
#include <jni.h>
#include <SDL_system.h>
#endif

namespace VantoLib {

int DeviceVibration::DurationOf(VibType type) {
    switch (type) {
        case VibType::Small: return 20;
        case VibType::Small2: return 40;
        case VibType::Middle: return 100;
        case VibType::Large: return -1;
    }
    return -1;
}

void DeviceVibration::Vibrate(VibType type) {
    if (!Engine::Vibration::IsSupported()) return;
    int ms = DurationOf(type);
    if (ms < 0) VibrateDefault();
    else VibrateAndroid(ms);
}

void DeviceVibration::PlaySystemSound(int soundId) {
    switch (soundId) {
        case 1519: VibrateAndroid(25); break;
        case 1520: VibrateAndroid(40); break;
        case 1521: VibrateAndroid(100); break;
        default: break;
    }
}

#ifdef __ANDROID__
namespace {
// The activity's vibrator service, looked up once on first use.
jobject VibratorService(JNIEnv* env) {
    static jobject vibrator = [env]() -> jobject {
        auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
        jclass cls = env->GetObjectClass(activity);
        jmethodID getService = env->GetMethodID(cls, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
        jstring name = env->NewStringUTF("vibrator");
        jobject service = env->CallObjectMethod(activity, getService, name);
        jobject global = service ? env->NewGlobalRef(service) : nullptr;
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(cls);
        env->DeleteLocalRef(activity);
        return global;
    }();
    return vibrator;
}
}  // namespace

void DeviceVibration::VibrateAndroid(int64_t milliseconds) {
    auto env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    jobject vibrator = env ? VibratorService(env) : nullptr;
    if (!vibrator) return;
    jclass cls = env->GetObjectClass(vibrator);
    jmethodID vibrate = env->GetMethodID(cls, "vibrate", "(J)V");
    if (vibrate) env->CallVoidMethod(vibrator, vibrate, static_cast<jlong>(milliseconds));
    env->DeleteLocalRef(cls);
}
#else
void DeviceVibration::VibrateAndroid(int64_t milliseconds) { Engine::Vibration::Vibrate(static_cast<int>(milliseconds)); }
#endif

void DeviceVibration::VibrateDefault() { Engine::Vibration::VibrateDefault(); }

}  // namespace VantoLib
