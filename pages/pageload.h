#pragma once
// Reading a page file from the data folder.

#include <string>

#include "pages/richdocument.h"

namespace slovar {

// A page name that stays inside the data folder: no path separator, not "."
// or "..". Names come from page.cd, which is outside input.
bool isSafePageName(const std::string& name);

// Reads the page dataDir + name (dataDir ends with a separator; UTF-8) and
// returns its document. Throws Error "Cannot open file <full path>" when the
// file cannot be opened or read (a folder, too), or the name is not a safe page
// name; "Failed to Load Stream" when it reads neither as rich text nor as
// plain text: since every byte reads as plain text, that is only a page too
// large for the viewer (over 100 MiB), refused before it is read. A
// plain-text page comes as a plain page (RichDocument::plainPage), about twice
// its size in memory. A page of 4 MB and more comes with its first
// paragraphs only and the whole page read on a thread (RichDocument::rest).
RichDocument loadPageFile(const std::string& dataDir, const std::string& name);

// The viewer's plain text of the same page, loadPageFile(...).plainText(),
// with the same errors; a plain-text page costs about three times its size
// while it is read, and two afterwards.
std::u16string loadPagePlainText(const std::string& dataDir, const std::string& name);

}  // namespace slovar
