# The windows, dialogs and tool windows: Qt classes that route events to the logic below them.
list(APPEND TORVIC_QT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CompileDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompletionPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorSettingsDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorListWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileNameDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileOpenBrowser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineJumpDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigatorWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaneCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplaceConfirmDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplaceDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveQuestionDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchDialogParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkNoticeWindow.cpp
)
