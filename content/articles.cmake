# The article texts laid out into data.txt, with the constants of its validity check, by the
# issue_pack tool; re-run whenever a source changes. A bad source fails the build.
set(NOCTURNIA_DATA_FILE ${NOCTURNIA_GENERATED}/data.txt)
set(data_constants ${NOCTURNIA_GENERATED}/data_constants.cpp)
# The glob is re-checked at every build, so an article source that appears later is picked up.
file(GLOB article_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/articles/*.txt)
add_custom_command(
  OUTPUT ${NOCTURNIA_DATA_FILE} ${data_constants}
  COMMAND issue_pack ${CMAKE_CURRENT_SOURCE_DIR}/articles ${NOCTURNIA_DATA_FILE} ${data_constants}
  DEPENDS issue_pack ${article_sources}
  COMMENT "Laying out the articles into data.txt"
  VERBATIM)
add_custom_target(nocturnia_data DEPENDS ${NOCTURNIA_DATA_FILE} ${data_constants})
set(NOCTURNIA_DATA_SOURCES ${data_constants})
