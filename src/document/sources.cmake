list(APPEND TORVIC_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BraceDepths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaretAndScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CleanLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommentStates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiskChanges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShiftJis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SortedWordList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SourceCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SourceEncoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SourceFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextEdits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Undo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WordLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WordsAtCaret.cpp
)
