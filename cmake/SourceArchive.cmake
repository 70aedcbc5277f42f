# Writes the program's sources as one archive, for the package to carry (the project has no
# public address to fetch them from). Run as a script:
#   cmake -DSOURCE_DIR=... -DARCHIVE=.../vortalis-1.0.0.tar.xz -DTOP=vortalis-1.0.0
#         -DWORK=<a scratch folder> -P SourceArchive.cmake
# The files are those of the working tree that git knows of, or does not ignore, so the archive
# holds what was built; without git, every file but build output and git's own.
find_program(GIT git)
set(files "")
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" ls-files --cached --others --exclude-standard
    OUTPUT_VARIABLE listed RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(status EQUAL 0)
    string(REPLACE "\n" ";" files "${listed}")
  endif()
endif()
if(NOT files)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
  list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
endif()

# The archive unpacks into one folder: the entries are taken through a link of that name.
set(staging "${WORK}/source-archive")
file(REMOVE_RECURSE "${staging}")
file(MAKE_DIRECTORY "${staging}")
file(CREATE_LINK "${SOURCE_DIR}" "${staging}/${TOP}" SYMBOLIC)
set(entries "")
foreach(f IN LISTS files)
  if(EXISTS "${SOURCE_DIR}/${f}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${f}")
    list(APPEND entries "${TOP}/${f}")
  endif()
endforeach()
list(SORT entries)
string(REPLACE ";" "\n" listing "${entries}")
file(WRITE "${staging}/files" "${listing}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cfJ "${ARCHIVE}" --files-from=files
  WORKING_DIRECTORY "${staging}" RESULT_VARIABLE status)
file(REMOVE_RECURSE "${staging}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The source archive ${ARCHIVE} could not be written")
endif()
