# SPDX-License-Identifier: MIT
# The page: VORN built for the browser into a static folder, site/, with the
# page, its manifest, service worker and icons. Any static server serves it
# (scripts/web.sh --serve).
set(HELT_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set_target_properties(VORN PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HELT_SITE_DIR})
target_link_options(VORN PRIVATE
  # The page's own memory file system holds what the user opens and saves.
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0)

set(HELT_PAGE_FILES index.html manifest.webmanifest)
set(HELT_PAGE_ICONS vorn-16.png vorn-32.png vorn-48.png vorn-128.png vorn-256.png vorn.svg)
foreach(file IN LISTS HELT_PAGE_FILES)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/web/${file})
    configure_file(web/${file} ${HELT_SITE_DIR}/${file} COPYONLY)
  endif()
endforeach()
# The worker's cache is named after the version, so that a new one replaces it.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js)
  configure_file(web/sw.js ${HELT_SITE_DIR}/sw.js @ONLY)
endif()
foreach(icon IN LISTS HELT_PAGE_ICONS)
  configure_file(resources/${icon} ${HELT_SITE_DIR}/icons/${icon} COPYONLY)
endforeach()
