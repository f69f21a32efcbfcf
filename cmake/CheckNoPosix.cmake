# Fails when a file under DIR uses a POSIX-only header or call: those belong in the core's
# platform files, which have a Windows branch.
file(GLOB_RECURSE files ${DIR}/*.h ${DIR}/*.cpp)
set(headers "unistd|fcntl|dirent|dlfcn|poll|pwd|grp|spawn|termios|signal|csignal|netdb|sys/[a-z_]+|arpa/[a-z_]+|netinet/[a-z_]+|net/[a-z_]+")
set(calls "fork|vfork|execv|execvp|execl|waitpid|posix_spawn|mkfifo|mkstemp|mkdtemp|getuid|geteuid|chmod|fchmod|symlink|readlink|kill|sigaction|pipe|dup2|realpath|/proc/self|/dev/null")
foreach(f IN LISTS files)
  file(STRINGS ${f} hits REGEX "#[ \t]*include[ \t]*<(${headers})(\\.h)?>")
  file(STRINGS ${f} call_hits REGEX "(^|[^A-Za-z0-9_])(::)?(${calls})[ \t]*\\(|/proc/self|/dev/null")
  if(hits OR call_hits)
    message(FATAL_ERROR "${f} uses POSIX directly: ${hits} ${call_hits}")
  endif()
endforeach()
message(STATUS "checked ${DIR}: no POSIX calls")
