# The Windows installation: one folder with the game, the tool, their DLLs, the data and the
# licences, which runs from wherever it is unpacked (scripts/windows zips it and wraps it in an
# installer).
set(GRAVLOX_WINDOWS_DLLS "" CACHE STRING "The DLLs shipped beside the programs")
install(TARGETS gravlox gravlox-tool RUNTIME DESTINATION .)
install(FILES ${GRAVLOX_WINDOWS_DLLS} DESTINATION .)
# The run folder's generated data only: what a game played there leaves (its log, replays,
# kept and edited sets, records, progress, high scores, screenshots, temporary files) stays behind.
install(DIRECTORY ${GRAVLOX_RUN_DIR}/ DESTINATION .
        PATTERN "Error Log.txt" EXCLUDE PATTERN "replays" EXCLUDE PATTERN "caves" EXCLUDE
        PATTERN "records.txt*" EXCLUDE PATTERN "progress.txt*" EXCLUDE
        PATTERN "highscores.txt*" EXCLUDE PATTERN "screen[0-9][0-9][0-9].png" EXCLUDE
        PATTERN ".*" EXCLUDE)
