# Reads the release notes in CHANGELOG.md, where each release is a heading
# "## VERSION (YYYY-MM-DD)", or "## VERSION (YYYY-MM-DD HH:MM UTC)" for a
# second release on one day, followed by items "- text", whose further lines
# are indented by two spaces. Releases stand newest first, each later than the
# one below it, as Debian's changelog requires.
#
#   stack_read_changelog(CHANGELOG DEBIAN_CHANGELOG SOURCE_PACKAGE MAINTAINER)
#
# writes the Debian changelog of every release to DEBIAN_CHANGELOG and sets,
# of the newest release, STACK_RELEASE_VERSION, STACK_RELEASE_DATE
# (YYYY-MM-DD) and STACK_RELEASE_EPOCH (its time, midnight UTC if none is
# given, in seconds since 1970) in the caller.

# The number of days from 1970-01-01 to the date YEAR-MONTH-DAY.
function(stack_days_since_1970 year month day result)
  # Counted in eras of 400 years that start on 1 March, so that a leap day is
  # the last day of its year.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${result} ${days} PARENT_SCOPE)
endfunction()

function(stack_read_changelog changelog debian_changelog source_package maintainer)
  set(weekdays Thu Fri Sat Sun Mon Tue Wed)  # 1970-01-01 was a Thursday
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

  file(STRINGS ${changelog} lines ENCODING UTF-8)
  set(debian "")
  set(trailer "")  # of the release being read, written when the next begins
  unset(newest_version)
  unset(previous_epoch)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])( ([0-9][0-9]):([0-9][0-9]) UTC)?\\)$")
      string(APPEND debian "${trailer}")
      set(version ${CMAKE_MATCH_1})
      set(date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
      set(year ${CMAKE_MATCH_2})
      set(month_of_year ${CMAKE_MATCH_3})
      set(day_of_month ${CMAKE_MATCH_4})
      set(time_of_day "00:00")
      if(CMAKE_MATCH_5)
        set(time_of_day "${CMAKE_MATCH_6}:${CMAKE_MATCH_7}")
      endif()
      # Without leading zeros, which math() would not read as decimal.
      string(REGEX REPLACE "^0" "" month "${month_of_year}")
      string(REGEX REPLACE "^0" "" day "${day_of_month}")
      string(REGEX REPLACE "^0?([0-9]+):0?([0-9]+)$" "\\1 * 3600 + \\2 * 60" seconds_of_day "${time_of_day}")
      stack_days_since_1970(${year} ${month} ${day} days)
      math(EXPR epoch "${days} * 86400 + ${seconds_of_day}")
      if(DEFINED previous_epoch AND NOT epoch LESS previous_epoch)
        message(FATAL_ERROR "${changelog}: release ${version} is not older than the release above it")
      endif()
      set(previous_epoch ${epoch})
      if(NOT DEFINED newest_version)
        set(newest_version ${version})
        set(newest_date ${date})
        set(newest_epoch ${epoch})
      endif()
      math(EXPR weekday "${days} % 7")
      list(GET weekdays ${weekday} weekday_name)
      math(EXPR month_index "${month} - 1")
      list(GET months ${month_index} month_name)
      string(APPEND debian "${source_package} (${version}) unstable; urgency=medium\n\n")
      set(trailer "\n -- ${maintainer}  ${weekday_name}, ${day_of_month} ${month_name} ${year} ${time_of_day}:00 +0000\n\n")
    elseif(DEFINED newest_version AND line MATCHES "^(- |  )(.*)$")
      # Debian's changelog indents each line by two more characters, and its
      # lines may hold 80 at most.
      string(LENGTH "${line}" length)
      if(length GREATER 78)
        message(FATAL_ERROR "${changelog}: a line of ${length} characters, more than 78: ${line}")
      endif()
      if(CMAKE_MATCH_1 STREQUAL "- ")
        string(APPEND debian "  * ${CMAKE_MATCH_2}\n")
      else()
        string(APPEND debian "    ${CMAKE_MATCH_2}\n")
      endif()
    endif()
  endforeach()
  if(NOT DEFINED newest_version)
    message(FATAL_ERROR "${changelog} has no release: no heading '## VERSION (YYYY-MM-DD)'")
  endif()
  # An empty line between releases, and none after the last.
  string(APPEND debian "${trailer}")
  string(REGEX REPLACE "\n\n$" "\n" debian "${debian}")
  # Written only when it changes, so that an unchanged changelog rebuilds nothing.
  file(WRITE ${debian_changelog}.new "${debian}")
  file(COPY_FILE ${debian_changelog}.new ${debian_changelog} ONLY_IF_DIFFERENT)
  file(REMOVE ${debian_changelog}.new)

  set(STACK_RELEASE_VERSION ${newest_version} PARENT_SCOPE)
  set(STACK_RELEASE_DATE ${newest_date} PARENT_SCOPE)
  set(STACK_RELEASE_EPOCH ${newest_epoch} PARENT_SCOPE)
endfunction()
