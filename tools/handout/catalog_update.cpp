#include "tools/handout/catalog_update.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace course::handout {

namespace {

// The number after `key` in `text` from `from` on, as in "/Root 83 0 R".
long number_after(const std::string& text, std::string_view key, std::size_t from) {
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) throw std::runtime_error("no " + std::string(key));
  return std::stol(text.substr(at + key.size()));
}

// The offset of object `number` in the cross-reference table at `xref`: one section
// "xref", then "FIRST COUNT", then an entry of 20 bytes per object, as cairo writes it.
std::size_t catalog_offset(const std::string& pdf, std::size_t xref, long number) {
  if (pdf.compare(xref, 4, "xref") != 0) throw std::runtime_error("no cross-reference table at startxref");
  const std::size_t header = pdf.find('\n', xref) + 1;
  long first = 0;
  long count = 0;
  if (std::sscanf(pdf.c_str() + header, "%ld %ld", &first, &count) != 2 || number < first || number >= first + count) {
    throw std::runtime_error("the catalog is not in the cross-reference table");
  }
  const std::size_t entries = pdf.find('\n', header) + 1;
  const std::size_t entry = entries + static_cast<std::size_t>(number - first) * 20;
  if (entry + 20 > pdf.size() || pdf[entry + 17] != 'n') throw std::runtime_error("the catalog's entry is not in use");
  return static_cast<std::size_t>(std::stoul(pdf.substr(entry, 10)));
}

}  // namespace

void complete_catalog(const std::filesystem::path& file, std::string_view language) {
  std::string pdf;
  {
    std::ifstream in(file, std::ios::binary);
    pdf.assign(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) throw std::runtime_error(file.string() + ": cannot read");
  }
  auto fail = [&](const std::string& what) { return std::runtime_error(file.string() + ": " + what); };
  const std::size_t trailer = pdf.rfind("trailer");
  const std::size_t startxref = pdf.rfind("startxref");
  if (trailer == std::string::npos || startxref == std::string::npos) throw fail("no trailer");
  const long root = number_after(pdf, "/Root ", trailer);
  const long size = number_after(pdf, "/Size ", trailer);
  const long info = number_after(pdf, "/Info ", trailer);
  const long previous_xref = number_after(pdf, "startxref", startxref);

  // The catalog is where the cross-reference table says, not wherever its header's bytes
  // happen to occur (a compressed stream may hold them too).
  const std::size_t object = catalog_offset(pdf, static_cast<std::size_t>(previous_xref), root);
  const std::string head = std::to_string(root) + " 0 obj";
  if (pdf.compare(object, head.size(), head) != 0) throw fail("no catalog at its offset");
  const std::size_t open = pdf.find("<<", object);
  const std::size_t close = pdf.find("endobj", object);
  const std::size_t last = pdf.rfind(">>", close);
  if (open == std::string::npos || close == std::string::npos || last == std::string::npos || last < open) {
    throw fail("no catalog dictionary");
  }
  std::string catalog = pdf.substr(open, last - open);
  const std::size_t before = catalog.size();
  // cairo marks the file itself when the structure has one root, as ours has; an older
  // structure or another cairo may not.
  if (catalog.find("/MarkInfo") == std::string::npos) catalog += "   /MarkInfo << /Marked true >>\n";
  if (catalog.find("/Lang") == std::string::npos) catalog += "   /Lang (" + std::string(language) + ")\n";
  if (catalog.find("/ViewerPreferences") == std::string::npos) {
    catalog += "   /ViewerPreferences << /DisplayDocTitle true >>\n";
  }
  if (catalog.size() == before) return;
  catalog += ">>";

  std::ostringstream update;
  if (pdf.back() != '\n') update << '\n';
  const std::size_t object_offset = pdf.size() + static_cast<std::size_t>(update.tellp());
  update << root << " 0 obj\n" << catalog << "\nendobj\n";
  const std::size_t xref_offset = pdf.size() + static_cast<std::size_t>(update.tellp());
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", object_offset);
  update << "xref\n"
         << root << " 1\n"
         << entry << "trailer\n<< /Size " << size << "\n   /Root " << root << " 0 R\n   /Info " << info
         << " 0 R\n   /Prev " << previous_xref << "\n>>\nstartxref\n"
         << xref_offset << "\n%%EOF\n";

  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << update.str();
  out.close();
  if (!out) throw fail("cannot write");
}

}  // namespace course::handout
