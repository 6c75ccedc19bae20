// The security update session: its files and the text helpers the buying,
// selling and split screens share.
#include "holdings/session.h"

#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "store/records.h"
#include "ui/pickers.h"

namespace holdings {

SecuritySession Session;

// Asks the shared picker for a holding; a recNo of 0 means none was picked, and then Session keeps
// its previous symbol and name.
bool PickSessionSecurity(const std::string& title, PickedSecurity& p) {
  std::string symbol, name;
  ui::PickSecurity(p.firstLot, p.historyRec, p.firstIncome, p.recNo, p.groupSize, symbol, name, title);
  if (p.recNo == 0) return false;
  Session.symbol = symbol;
  Session.name = name;
  return true;
}

void ReopenPortMas() {
  platform::Reset(Session.portmas, store::FileNames[store::PortMasDat],
                  store::RecordSize<store::SecurityRecord>);
}

void ReopenPurSale() {
  platform::Reset(Session.pursale, store::FileNames[store::PurSaleDat], store::RecordSize<store::LotRecord>);
}

// Each file is closed only if it is open, so this works whether neither, one or both files were
// opened.
void CloseSessionFiles() {
  if (platform::IsOpen(Session.pursale)) platform::Close(Session.pursale);
  if (platform::IsOpen(Session.portmas)) platform::Close(Session.portmas);
}

void WriteLotChanges(const std::vector<LotChange>& changes) {
  store::RecordBytes<store::LotRecord> bytes;
  // This first pass only encodes each record into scratch bytes to check that it fits. The first
  // record that does not fit ends the program through RangeFail, before any record is written.
  for (const LotChange& c : changes)
    if (!store::EncodeRecord(c.record, bytes)) store::RangeFail(Session.pursale.name);
  for (const LotChange& c : changes) store::WriteRecord(Session.pursale, c.recNo, c.record);
}

// With width 4, "AB" becomes "AB  " and "ABCDEF" becomes "ABCD".
std::string Padded(const std::string& text, int width) {
  std::string s = text.substr(0, static_cast<size_t>(width));
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

std::string StoredSymbol(const std::string& typed) {
  std::string s;
  for (char c : typed) {
    // The test looks at what has already been built, not at what was typed. For "xyz pr", the 'p'
    // has already become 'P', s ends in " P", and so the 'r' stays lower case.
    bool preferred = c == 'r' && s.size() >= 2 && s[s.size() - 2] == ' ' && s.back() == 'P';
    s += c >= 'a' && c <= 'z' && !preferred ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return Padded(s, store::SymbolLength);
}

}  // namespace holdings
