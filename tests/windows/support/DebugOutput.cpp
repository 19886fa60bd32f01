// The debug output collector: the DBWIN buffer protocol (buffer-ready and data-ready events
// around a shared page holding the writer's process id and its text).
#include "support/DebugOutput.h"

#include <cstring>
#include <regex>

namespace testsupport {

DebugOutput::DebugOutput()
    : bufferReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
      dataReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")),
      mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, L"DBWIN_BUFFER")),
      view_(static_cast<const char*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, kSize))),
      reader_([this] { Read(); }) {}

DebugOutput::~DebugOutput() {
  // Setting stop_ makes the reader leave its loop within one 100 ms wait. The join must come
  // before the view is unmapped, because the thread reads through the view.
  stop_ = true;
  reader_.join();
  UnmapViewOfFile(view_);
  CloseHandle(mapping_);
  CloseHandle(dataReady_);
  CloseHandle(bufferReady_);
}

// TimedLines already returns a copy, so the texts can be moved out of it without touching lines_.
std::vector<std::string> DebugOutput::Lines(DWORD processId) {
  std::vector<std::string> texts;
  for (DebugLine& line : TimedLines(processId)) texts.push_back(std::move(line.text));
  return texts;
}

std::vector<DebugLine> DebugOutput::TimedLines(DWORD processId) {
  // The lock keeps the reader thread from appending while lines_ is scanned. The result is a copy
  // that stays usable after the lock is released.
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<DebugLine> lines;
  for (const DebugLine& line : lines_) {
    if (line.processId == processId) lines.push_back(line);
  }
  return lines;
}

void DebugOutput::Read() {
  if (!view_) return;
  while (!stop_) {
    // Marks the buffer free for the next writer. The 100 ms timeout, instead of an endless wait,
    // lets the loop check stop_ regularly.
    SetEvent(bufferReady_);
    if (WaitForSingleObject(dataReady_, 100) != WAIT_OBJECT_0) continue;
    DebugLine line;
    line.arrivedMs = GetTickCount64();
    std::memcpy(&line.processId, view_, sizeof(line.processId));
    const char* text = view_ + sizeof(line.processId);
    // strnlen bounds the text to the rest of the page, at most 4092 bytes, so text without a
    // terminator stops at the page's end.
    line.text.assign(text, strnlen(text, kSize - sizeof(line.processId)));
    // The lock covers only the append, not the wait or the copy out of the view.
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(std::move(line));
  }
}

std::vector<LoopSpan> ReadLoopSpans(const std::vector<std::string>& lines) {
  std::vector<LoopSpan> spans;
  // The groups are 1 wake-ups, 2 the optional clock count, 3 seconds, 4 the state and 6 the
  // optional frame count. For example, "message loop: 40 wake-ups (3 by the clock) in 2.5 s,
  // frames stopped" gives 40, 3, 2.5, stopped, and frames 0.
  const std::regex pattern(
      R"(message loop: (\d+) wake-ups(?: \((\d+) by the clock\))? in ([0-9.]+) s, (frames stopped|playing)(, (\d+) frames)?)");
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_search(line, match, pattern)) continue;
    LoopSpan span;
    span.wakeUps = std::stod(match[1]);
    if (match[2].matched) span.clockWakeUps = std::stod(match[2]);
    span.seconds = std::stod(match[3]);
    span.stopped = match[4] == "frames stopped";
    if (match[6].matched) span.frames = std::stod(match[6]);
    spans.push_back(span);
  }
  return spans;
}

StoppedSpans ReadStoppedSpans(const std::vector<std::string>& lines) {
  StoppedSpans stopped;
  for (const LoopSpan& span : ReadLoopSpans(lines)) {
    // Only stopped spans are added. Optional groups that did not match add 0.
    if (!span.stopped) continue;
    stopped.wakeUps += span.wakeUps;
    stopped.clockWakeUps += span.clockWakeUps;
    stopped.seconds += span.seconds;
    stopped.frames += span.frames;
  }
  return stopped;
}

}  // namespace testsupport
