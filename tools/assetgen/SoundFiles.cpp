/*
 * Makes an MP3 from a sound recipe and recognises one later. Writing runs the synth function,
 * stores its samples in a temporary WAV next to the target, has the external encoder convert that
 * and then deletes it. Each step throws on failure.
 */
#include "SoundFiles.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace assetgen {

namespace {

// Writes the value's bytes in host order. WAV fields are little-endian, so this relies on a
// little-endian machine, and the explicit type at each call fixes the field's width.
template <typename T>
void put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void writeWav(const Sound& sound, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. One second of sound has 44100 * 2 = 88200 data bytes, so 88236
    // is written.
    put<uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put<uint32_t>(out, 16);
    put<uint16_t>(out, 1);  // PCM
    put<uint16_t>(out, 1);  // mono
    put<uint32_t>(out, kSampleRate);
    put<uint32_t>(out, kSampleRate * 2);
    put<uint16_t>(out, 2);
    put<uint16_t>(out, 16);
    out.write("data", 4);
    put<uint32_t>(out, dataBytes);
    for (float sample : sound.samples) {
        // Clamping comes first because a sample such as 1.5 would scale to about 49150, beyond
        // what 16 bits hold.
        put<int16_t>(out, int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    }
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Spawned without a shell so that paths with spaces need no quoting.
void runLame(const std::filesystem::path& wav, const std::filesystem::path& mp3) {
    std::string program = PELMORA_LAME;
    std::string quiet = "--quiet";
    std::string input = wav.string();
    std::string output = mp3.string();
    // The argument array needs writable strings, hence the named locals, and must end with a null
    // pointer.
    char* argv[] = {program.data(), quiet.data(), input.data(), output.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int status = 0;
    // The encoder has to finish before its exit status can be read and before writeSound() deletes
    // its input.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("lame failed on " + input);
    }
}

}  // namespace

void writeSound(const SoundRecipe& recipe, const std::filesystem::path& file) {
    const Sound sound = recipe.synth();
    if (sound.samples.empty()) {
        throw std::runtime_error("recipe made no samples");
    }
    std::filesystem::path wav = file;
    // Appends to the full name, so "x.mp3" gives "x.mp3.wav" and jobs running in parallel do not
    // share a temporary file.
    wav += ".wav";
    writeWav(sound, wav);
    runLame(wav, file);
    std::filesystem::remove(wav);
}

std::string checkSound(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[3] = {};
    if (!in.read(reinterpret_cast<char*>(head), 3)) {
        return "is missing or empty";
    }
    const bool id3Tag = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    // An MP3 frame starts with eleven set bits: a full first byte and the top three bits of the
    // second. For 0xff 0xfb, 0xfb & 0xe0 is 0xe0, so it passes.
    const bool frameSync = head[0] == 0xff && (head[1] & 0xe0) == 0xe0;
    return id3Tag || frameSync ? std::string() : "is not MP3 audio";
}

}  // namespace assetgen
