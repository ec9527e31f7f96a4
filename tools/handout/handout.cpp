/*
 * Sets the frames of a walk and the teacher's key as two PDFs. Each sheet is an optional picture,
 * then queued lines of text, then end_page, which lays the lines out and closes the sheet. The
 * order of the key ties the steps together: typed_answers flattens it for the walk, and write_key
 * later matches the same tasks to the walk's asking pages by position.
 */
#include "tools/handout/handout.hpp"

#include <stdexcept>

#include "tools/handout/pdf_document.hpp"

namespace course::handout {

namespace {

using Block = PdfDocument::Block;

// There is no default case, so a compiler that checks enum switches can point out a kind added
// later. Without its own case it would be set as a paragraph.
Block block_of(TextLine::Kind kind) {
  switch (kind) {
    case TextLine::kHeading: return Block::kHeading;
    case TextLine::kFigure: return Block::kFigure;
    case TextLine::kLabel: return Block::kLabel;
    case TextLine::kText:
    case TextLine::kPrompt: break;
  }
  return Block::kParagraph;
}

// Uses the first heading in reading order, so page 3 without a heading is bookmarked as just "3.".
std::string page_heading(const Frame& frame, int number) {
  for (const TextLine& line : frame.text.reading_order()) {
    if (line.kind == TextLine::kHeading) return std::to_string(number) + ". " + line.text;
  }
  return std::to_string(number) + ".";
}

std::string answer_line(const KeyAnswer& a) {
  std::string line = a.question + ": " + a.typed;
  if (!a.accepted.empty()) line += " (" + a.accepted + ")";
  return line;
}

// key_text writes this line and write_key finds it again by comparing text, so both must use the
// same constant.
constexpr std::string_view kAnswersHeading = "Ответы:";

}  // namespace

std::vector<std::string> typed_answers(const std::vector<KeyTask>& key) {
  std::vector<std::string> typed;
  for (const KeyTask& task : key) {
    for (const KeyAnswer& a : task.answers) typed.push_back(a.typed);
  }
  return typed;
}

std::vector<std::string> page_text(const Frame& frame) {
  std::vector<std::string> out;
  for (const TextLine& line : frame.text.reading_order()) out.push_back(line.text);
  return out;
}

std::vector<std::string> key_text(const KeyTask& task) {
  std::vector<std::string> out{task.title};
  out.insert(out.end(), task.rules.begin(), task.rules.end());
  out.emplace_back(kAnswersHeading);
  for (const KeyAnswer& a : task.answers) out.push_back(answer_line(a));
  return out;
}

// A sheet of the course's own: the frame's picture with the screen's text under it.
void write_screen_sheet(PdfDocument& pdf, const Frame& frame, Colours colours, std::string_view bookmark) {
  pdf.picture(frame, colours);
  for (const TextLine& line : frame.text.reading_order()) pdf.line(block_of(line.kind), line.text);
  pdf.end_page(bookmark);
}

void write_handout(const Course& course, const Walk& walk, Colours colours, const std::filesystem::path& file) {
  PdfDocument pdf(file, std::string(course.title) + ": страницы курса");
  int number = 0;
  for (const WalkPage& page : walk.pages)
    write_screen_sheet(pdf, page.first, colours, page_heading(page.first, ++number));
  // Only finish reports a failed write and completes the catalog; the destructor just releases the
  // cairo objects.
  pdf.finish();
}

void write_key(const Course& course, const Walk& walk, const std::vector<KeyTask>& key, Colours colours,
               const std::filesystem::path& file) {
  // Points into walk.pages to avoid copying frames, so the walk must outlive this list.
  std::vector<const WalkPage*> task_pages;
  for (const WalkPage& page : walk.pages) {
    if (page.asks) task_pages.push_back(&page);
  }
  // Checked before the PDF is opened, so a mismatch throws without touching the key file. Equal
  // sizes are also what makes task_pages[i] valid in the loop below.
  if (task_pages.size() != key.size()) {
    throw std::logic_error("the key has " + std::to_string(key.size()) + " tasks, the walk " +
                           std::to_string(task_pages.size()) + " task pages");
  }
  const std::string title = std::string(course.title) + ": ключ для учителя";
  PdfDocument pdf(file, title);
  // An empty key would skip the loop below, so this gives the file its one sheet.
  if (key.empty()) {
    pdf.line(Block::kHeading, title);
    pdf.line(Block::kParagraph, "В этом разделе нет заданий: ученик читает страницы и выходит клавишей ESC.");
    pdf.end_page(title);
  }
  // Two sheets a task: the answers and rules, then the task page as the course leaves it
  // solved, whose text (the values it works out, the answers it shows) is read like any page's.
  for (std::size_t i = 0; i < key.size(); ++i) {
    const std::vector<std::string> lines = key_text(key[i]);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const Block block = k == 0                        ? Block::kHeading
                          : lines[k] == kAnswersHeading ? Block::kSubheading
                                                        : Block::kParagraph;
      pdf.line(block, lines[k]);
    }
    pdf.end_page(key[i].title);
    // Uses the page's last frame, where write_handout uses the first, so the answers show here but
    // not in the handout.
    write_screen_sheet(pdf, task_pages[i]->last, colours, key[i].title + ": страница после верных ответов");
  }
  pdf.finish();
}

}  // namespace course::handout
