/*
 * Checks the wording shown to the user: the application title made from a program path, the full
 * stop added to messages, and the texts and codes of the error classes. An I/O error carries a
 * number that selects its text, and system errno values are first translated into that numbering.
 * The tables pin down both steps separately.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "base/errors.h"
#include "base/messages.h"

using namespace slovar;

TEST(Messages, ApplicationTitle) {
    // The title is the file name up to its first dot, with letters after the first made small:
    // "SlovaR.tar.gz" gives "Slovar". A dot in a directory name does not count, and ".hidden"
    // leaves nothing before its dot.
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/opt/x/SLOVAR.EXE", "Slovar"},
        {"slovar", "slovar"},
        {"/usr/bin/slovar-query", "slovar-query"},
        {"/a.b/SlovaR.tar.gz", "Slovar"},
        {"/x/СЛОВАРЬ.EXE", "Словарь"},
        {"/x/.hidden", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationTitle(c.path), c.title) << c.path;
}

TEST(Messages, FullStopWhenTheLastCharacterSortsAfterTheFullStop) {
    // The last byte is compared with '.' (0x2E): ')' is 0x29 and '-' is 0x2D, so they get no stop,
    // while '/' is 0x2F and gets one. The byte must be taken as unsigned, or Cyrillic letters
    // would sort before it.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"File not found", "File not found."},
        {"I/O error 30", "I/O error 30."},
        {"List index out of bounds (3)", "List index out of bounds (3)"},
        {"Done.", "Done."},
        {"a-", "a-"},
        {"a/", "a/."},
        {"\xD1\xEB\xEE\xE2\xEE", "\xD1\xEB\xEE\xE2\xEE."},  // a Windows-1251 letter is a high byte
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageWithFullStop(c.message), c.shown) << c.message;
}

TEST(Errors, MessagesByCode) {
    // Codes 2 to 5 have their own texts; the others here fall back to the number.
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
        {5, "File access denied"}, {30, "I/O error 30"},    {1, "I/O error 1"},
    };
    for (const auto& c : cases) {
        IoError e(c.code);
        EXPECT_STREQ(e.what(), c.message);
        EXPECT_EQ(e.code(), c.code);
    }
    EXPECT_STREQ(ListIndexError(7).what(), "List index out of bounds (7)");
    EXPECT_STREQ(ListIndexError(-1).what(), "List index out of bounds (-1)");
}

TEST(Errors, PosixErrorsMapOntoTheMessageCodes) {
    // Translation keeps raw values from picking a wrong text. On Linux EINTR is 4, which would
    // read "Too many open files", so it becomes 30. ENOMEM is 12 there and passes through
    // unchanged.
    const struct {
        int err;
        int code;
    } cases[] = {
        {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5},
        {EROFS, 5},  {EISDIR, 5},  {EIO, 30},         {EBUSY, 32}, {EINTR, 30}, {ESRCH, 30}, {ENOMEM, ENOMEM},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IoError::fromErrno(c.err).code(), c.code) << c.err;
}
