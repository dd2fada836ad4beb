list(APPEND TORVIC_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CaretPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColouredLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColourOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentWindowRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FunctionListPane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineJumpInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextPaneKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextPaneMouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextPanePainter.cpp
)
