/*
 * Converts click scripts between their structure and their one-line text form. ParseScript cuts
 * the text at semicolons, reads the seed from the first piece and builds a step from each later
 * piece that is not blank, with ParseNested reading the words after the step's control. One
 * unreadable word rejects the whole script instead of dropping a click. ToText writes the same
 * form back.
 */
#include "stress/interaction_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Keeps empty parts: "a;;b" gives "a", "" and "b". Even an empty text gives one part, so
// ParseScript may call front() unchecked. The parts are views into the caller's text.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = s.find(separator);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  for (std::string_view w : Split(s, ' ')) {
    w = Trim(w);
    if (!w.empty()) words.push_back(w);
  }
  return words;
}

template <typename T>
bool ParseNumber(std::string_view s, T& value) {
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number must fill the whole word, so "12x" fails although from_chars reads 12.
  return error == std::errc() && end == s.data() + s.size();
}

std::optional<NestedClick> ParseNested(std::string_view word) {
  const auto at = word.find('@');
  if (at == 0 || at == std::string_view::npos) return std::nullopt;
  NestedClick click;
  click.control = std::string(word.substr(0, at));
  std::string_view frame = word.substr(at + 1);
  // The mark comes off before the number is read: "Button1@45q" becomes control Button1, frame 45,
  // queued.
  if (!frame.empty() && frame.back() == 'q') {
    click.queued = true;
    frame.remove_suffix(1);
  }
  // Frames count from 1, so "@0" is refused.
  if (!ParseNumber(frame, click.frame) || click.frame < 1) return std::nullopt;
  return click;
}

}  // namespace

std::string ToText(const Script& script) {
  std::ostringstream out;
  out << "seed=" << script.seed;
  for (const Step& step : script.steps) {
    out << "; " << step.control << (step.expect_solved ? "!" : "");
    for (const NestedClick& c : step.nested)
      out << ' ' << c.control << '@' << c.frame << (c.queued ? "q" : "");
  }
  return out.str();
}

std::optional<Script> ParseScript(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, ';');
  Script script;
  const std::string_view head = Trim(parts.front());
  if (!head.starts_with("seed=") || !ParseNumber(head.substr(5), script.seed)) return std::nullopt;
  for (size_t p = 1; p < parts.size(); ++p) {
    const std::vector<std::string_view> words = Words(parts[p]);
    // Blank pieces are skipped, which allows a semicolon at the end.
    if (words.empty()) continue;
    Step step;
    std::string_view control = words.front();
    if (control.ends_with('!')) {
      step.expect_solved = true;
      control.remove_suffix(1);
    }
    // A lone "!" leaves no name, and an '@' here means a nested click without a control before it.
    if (control.empty() || control.find('@') != std::string_view::npos) return std::nullopt;
    step.control = std::string(control);
    for (size_t w = 1; w < words.size(); ++w) {
      const auto nested = ParseNested(words[w]);
      if (!nested) return std::nullopt;
      step.nested.push_back(*nested);
    }
    // Clicks on the same frame keep their written order: "R2@50 D5_2@50" stays R2, then D5_2.
    std::stable_sort(step.nested.begin(), step.nested.end(),
                     [](const NestedClick& a, const NestedClick& b) { return a.frame < b.frame; });
    script.steps.push_back(std::move(step));
  }
  return script;
}
