list(APPEND TORVIC_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FindEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineMatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatchCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplaceEditingOnDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplaceEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchHistory.cpp
)
list(APPEND TORVIC_QT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SearchCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchDialogParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit3.cpp
)
