#include "engine/input/RecordWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Nine significant digits bring every float back exactly.
double Printable(float v) { return std::isfinite(v) ? static_cast<double>(v) : 0.0; }
}  // namespace

RecordWriter::~RecordWriter() { Close(); }

bool RecordWriter::Open(const std::string& path, std::string& error) {
    Close();
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        error = path + ": cannot create the record file (" + std::strerror(errno) + ")";
        return false;
    }
    m_path = path;
    m_lastMouse = {};
    m_failed = false;
    return true;
}

void RecordWriter::Close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

void RecordWriter::Write(uint64_t frame, const InputSystem& input) {
    if (!m_file) return;
    const Vec2 mouse = input.mousePosition();
    bool anyHeld = false;
    for (int b = 0; b < InputSystem::MOUSE_BUTTON_COUNT; ++b) anyHeld = anyHeld || input.GetMouseButton(b);
    // A frame without a line replays as: no touch, no button, no wheel, the mouse unmoved.
    const bool mouseLine = anyHeld || input.wheelDelta() != 0.0f || !(mouse == m_lastMouse);
    m_lastMouse = mouse;
    if (input.touches().empty() && !mouseLine) return;

    std::FILE* f = m_file;
    std::fprintf(f, "{\"f\": %llu", static_cast<unsigned long long>(frame));
    if (!input.touches().empty()) {
        std::fputs(", \"touches\": [", f);
        const char* separator = "";
        for (const Touch& t : input.touches()) {
            std::fprintf(f, "%s{\"id\": %d, \"phase\": \"%s\", \"x\": %.9g, \"y\": %.9g}", separator, t.fingerId,
                         TouchPhaseName(t.phase), Printable(t.position.x), Printable(t.position.y));
            separator = ", ";
        }
        std::fputc(']', f);
    }
    if (mouseLine) {
        std::fprintf(f, ", \"mouse\": {\"x\": %.9g, \"y\": %.9g, \"left\": %s, \"right\": %s", Printable(mouse.x),
                     Printable(mouse.y), input.GetMouseButton(0) ? "true" : "false",
                     input.GetMouseButton(1) ? "true" : "false");
        if (input.GetMouseButton(2)) std::fputs(", \"middle\": true", f);
        std::fprintf(f, ", \"wheel\": %.9g}", Printable(input.wheelDelta()));
    }
    std::fputs("}\n", f);
    // Flushed per line so that a session that crashes still leaves its input behind.
    if (std::fflush(f) != 0 && !m_failed) {
        m_failed = true;
        Log::Warning("record: writing " + m_path + " failed (" + std::strerror(errno) + "); the record is incomplete");
    }
}

}  // namespace Engine
