/* The yardstick for the demonstration's whole run: a C program that writes the
   same transcript with one write(2) and exits. It is built and linked as the
   demonstration is, so that the two differ only in what they run. */
#include <unistd.h>

static const char transcript[] = {
#include "transcript_bytes.inc"
};

int main(void)
{
    const ssize_t written = write(STDOUT_FILENO, transcript, sizeof transcript);
    return written == (ssize_t)sizeof transcript ? 0 : 1;
}
