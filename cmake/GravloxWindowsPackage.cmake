# The Windows installation: one folder with the game, the tool, their DLLs, the data and the
# licences, which runs from wherever it is unpacked (scripts/windows zips it and wraps it in an
# installer).
set(GRAVLOX_WINDOWS_DLLS "" CACHE STRING "The DLLs shipped beside the programs")
install(TARGETS gravlox gravlox-tool RUNTIME DESTINATION .)
install(FILES ${GRAVLOX_WINDOWS_DLLS} DESTINATION .)
install(DIRECTORY ${GRAVLOX_RUN_DIR}/ DESTINATION . PATTERN "Error Log.txt" EXCLUDE)
