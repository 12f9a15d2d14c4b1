#pragma once
// Writes the live input of a session as a replay file (the format of ReplayReader): one
// line for every frame whose input differs from what a frame without a line replays as.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/input/InputSystem.h"

namespace Engine {

class RecordWriter {
public:
    RecordWriter() = default;
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    /// Creates (or truncates) the file. False with one line in error when it cannot.
    bool Open(const std::string& path, std::string& error);
    /// Frame step 1, after the input is fed: writes this frame's line, if it needs one.
    void Write(uint64_t frame, const InputSystem& input);
    void Close();

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    Vec2 m_lastMouse;
    bool m_failed = false;
};

}  // namespace Engine
