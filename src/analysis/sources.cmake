list(APPEND TORVIC_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CallTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Completion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CScanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefinitionJump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IncludeCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SymbolTables.cpp
)
