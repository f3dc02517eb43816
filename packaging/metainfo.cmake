# Writes the AppStream metainfo from slovar.metainfo.xml.in.
#
# AppStream takes screenshots only as web addresses. Where the pictures of
# docs/screenshots/ are published, SCREENSHOTS_URL names that folder and the
# metainfo lists them; without it the metainfo has no screenshots and still
# validates.
#
# Included by packaging/CMakeLists.txt, or run as a script:
#   cmake -DOUT=... -DID=... -DVERSION=... -DDATE=... [-DSCREENSHOTS_URL=...] -P metainfo.cmake

function(slovar_write_metainfo out id version date screenshots_url)
  set(SLOVAR_APPSTREAM_ID ${id})
  set(PROJECT_VERSION ${version})
  set(SLOVAR_RELEASE_DATE ${date})
  set(SLOVAR_METAINFO_SCREENSHOTS "")
  if(screenshots_url)
    string(REGEX REPLACE "/+$" "" base "${screenshots_url}")
    set(shots "  <screenshots>\n")
    set(kind "default")
    # The pictures of the README, with its captions.
    foreach(shot "alphabet|Alphabet mode, the first page"
                 "crossword|Crossword search with its hits"
                 "search|Headword search"
                 "crossword-hit|A crossword hit opened in its page")
      string(REPLACE "|" ";" parts "${shot}")
      list(GET parts 0 name)
      list(GET parts 1 caption)
      string(APPEND shots
        "    <screenshot type=\"${kind}\">\n"
        "      <caption>${caption}</caption>\n"
        "      <image>${base}/${name}.png</image>\n"
        "    </screenshot>\n")
      set(kind "extra")
    endforeach()
    string(APPEND shots "  </screenshots>\n")
    set(SLOVAR_METAINFO_SCREENSHOTS "${shots}")
  endif()
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/slovar.metainfo.xml.in ${out} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  slovar_write_metainfo("${OUT}" "${ID}" "${VERSION}" "${DATE}" "${SCREENSHOTS_URL}")
endif()
