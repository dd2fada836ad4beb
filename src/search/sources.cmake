list(APPEND TORVIC_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FindEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineMatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatchCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplaceEditingOnDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplaceEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchHistory.cpp
)
