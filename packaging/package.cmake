# The Debian package: `cmake --build build --target package` writes
# build/slovar_<version>_<arch>.deb from the install rules of
# packaging/CMakeLists.txt, installed under /usr. Its dependencies come from
# the binaries (dpkg-shlibdeps); the demo dictionary is inside, so it needs
# neither hunspell-ru nor mythes-ru at run time.

set(SLOVAR_PACKAGE_MAINTAINER "The Slovar developers <slovar@slovar.invalid>" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME slovar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Slovar developers")
set(CPACK_PACKAGE_CONTACT ${SLOVAR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Russian dictionary viewer with a crossword helper")
set(CPACK_PACKAGE_DESCRIPTION
"Slovar shows the article pages of a Russian explanatory dictionary: it
jumps to the first page of a letter, turns pages, finds headwords as you
type, finds words for a crossword slot by a pattern with unknown letters,
opens any hit with the word selected in its page and searches the page
shown.

The package holds the viewer with a demo dictionary built from the Russian
word list and thesaurus of the LibreOffice dictionaries; slovar-query,
which searches a dictionary from the command line; and slovar-import, which
converts DSL, StarDict, dictd, office thesaurus and tab-separated
dictionaries into the layout the viewer reads.")

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Only the binary package; the source is the repository.
set(CPACK_SOURCE_GENERATOR "")

include(CPack)
