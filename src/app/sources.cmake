list(APPEND TORVIC_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DocumentNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Handover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupClock.cpp
)
list(APPEND TORVIC_QT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AppDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompileCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameSettingsStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintToPdf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabStrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
)
list(APPEND TORVIC_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
)
