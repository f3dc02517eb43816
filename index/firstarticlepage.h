#pragma once
// Where reading a dictionary starts: its first page that holds articles.
//
// Every letter button's page exists, but a letter without words has only a
// stub saying so; a dictionary of another script (French, English) has its
// words after Я's pages, behind 30 stubs. The viewer opens at the first page
// that holds articles instead.

#include <string>

#include "index/wordindex.h"

namespace slovar {

// The file name ("0300.rtf") of the first page, in the order paging walks
// the pages (their names' byte order), that an entry of the index begins
// on; empty when no entry names a page. A volume set starts at the first
// volume whose index gives one.
std::string firstArticlePage(const WordIndex& index);

}  // namespace slovar
