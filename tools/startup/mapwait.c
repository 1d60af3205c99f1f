/*
 * pavimo-mapwait: starts one program and times its start-up on the X display
 * named by $DISPLAY, then ends it and prints one line of key=value figures.
 *
 *   pavimo-mapwait [--cwd DIR] [--env NAME=VALUE]... [--timeout S] [--settle S]
 *                  [--min WxH] [--log FILE] [-v] -- PROGRAM ARGS...
 *
 * The clock starts when the exec succeeds (the close-on-exec pipe to the child
 * reports end of file), so fork is not counted but the dynamic loader is.
 *
 * map_ms    the program's first top-level window (made after the exec, not
 *           override-redirect, not a window manager's frame, at least --min,
 *           and owned by the program when it names its pid) becomes viewable,
 *           as the server reports it.
 * paint_ms  the window first holds pixels of more than one colour. Each DAMAGE
 *           report on the window is answered by reading its pixels back; run
 *           the server with a plain root (Xvfb -br) so an unpainted window
 *           reads as one colour.
 * final_ms  the window first holds the pixels it still holds at the end of the
 *           run: a program that paints a placeholder or a half-built frame
 *           first is timed here at its finished frame. Equals paint_ms for a
 *           program that paints once.
 * frames    how many different contents the window showed up to the end.
 * cpu_map_ms, cpu_paint_ms  CPU time (user + system, all threads) of the
 *           window's process when the window was seen viewable and painted.
 * cpu_ms    CPU time of the whole start-up and settle, from wait4 after the end.
 * rss_kb, pss_kb, anon_kb, hwm_kb  VmRSS, Pss, RssAnon and VmHWM of the
 *           window's process, read --settle seconds after the first paint.
 *
 * The program runs in a process group of its own, which gets SIGTERM at the
 * end and SIGKILL two seconds later; with --kill, SIGKILL as soon as the
 * settle is over, before anything else is read, as a crash would end it. Exit status: 0 measured, 1 no window or
 * no paint before the timeout, 2 usage or X error, 127 exec failed.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxCandidates = 256, kMaxChecks = 4096, kMaxEnv = 64 };

static int verbose;

static double NowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

/* Windows vanish while we look at them; their errors are expected. */
static int IgnoreXError(Display* display, XErrorEvent* error) {
    (void)display;
    if (verbose) {
        fprintf(stderr, "mapwait: X error %d on request %d ignored\n", error->error_code,
                error->request_code);
    }
    return 0;
}

typedef struct {
    Window window;
    int overrideRedirect;
    int frame; /* a window manager put another window inside it */
} Candidate;

static Candidate candidates[kMaxCandidates];
static int candidateCount;

static Candidate* FindCandidate(Window window) {
    for (int i = 0; i < candidateCount; i++) {
        if (candidates[i].window == window) {
            return &candidates[i];
        }
    }
    return NULL;
}

/* One look at the window's pixels after a damage report. */
typedef struct {
    double ms;
    uint64_t hash;
    int uniform;
} Check;

static Check checks[kMaxChecks];
static int checkCount;

/* ---- the child process ---------------------------------------------------- */

static volatile sig_atomic_t childGroup;
static pid_t child;
static int childReaped;
static struct rusage childUsage;

/* Ends the program with us, and dies of the same signal so that a calling shell stops too. */
static void KillGroupAndExit(int signalNumber) {
    if (childGroup > 0) {
        kill(-childGroup, SIGKILL);
    }
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
    _exit(128 + signalNumber);
}

/* Reaps every ended descendant (we are their subreaper) and keeps the usage of our child. */
static void ReapAll(void) {
    int status;
    struct rusage usage;
    pid_t pid;
    while ((pid = wait4(-1, &status, WNOHANG, &usage)) > 0) {
        if (pid == child) {
            childReaped = 1;
            childUsage = usage;
        }
    }
}

static int ProcessGroupOf(pid_t pid) {
    char path[64], text[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* file = fopen(path, "r");
    if (!file) {
        return -1;
    }
    size_t length = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[length] = '\0';
    const char* afterName = strrchr(text, ')'); /* the name may hold spaces and brackets */
    char state = 0;
    int group = -1;
    if (!afterName || sscanf(afterName + 1, " %c %*d %d", &state, &group) != 2 || state == 'Z') {
        return -1;
    }
    return group;
}

static int GroupIsAlive(pid_t group) {
    DIR* proc = opendir("/proc");
    if (!proc) {
        return 0;
    }
    int alive = 0;
    struct dirent* entry;
    while (!alive && (entry = readdir(proc))) {
        if (isdigit((unsigned char)entry->d_name[0])) {
            alive = ProcessGroupOf((pid_t)atoi(entry->d_name)) == group;
        }
    }
    closedir(proc);
    return alive;
}

static long ProcKb(pid_t pid, const char* file, const char* key) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, file);
    FILE* stream = fopen(path, "r");
    if (!stream) {
        return -1;
    }
    long value = -1;
    size_t keyLength = strlen(key);
    while (fgets(line, sizeof line, stream)) {
        if (strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            value = strtol(line + keyLength + 1, NULL, 10);
            break;
        }
    }
    fclose(stream);
    return value;
}

static double CpuMsOf(pid_t pid) {
    clockid_t clock;
    struct timespec ts;
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0) {
        return -1;
    }
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

/* ---- the window ------------------------------------------------------------ */

static long WindowPid(Display* display, Window window) {
    Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1) {
        pid = (long)*(unsigned long*)(void*)data;
    }
    if (data) {
        XFree(data);
    }
    return pid;
}

/* The part of the window that lies on the screen, in window coordinates. */
static int VisibleRect(Display* display, Window window, int* x, int* y, int* width, int* height) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return 0;
    }
    int rootX, rootY;
    Window ignored;
    if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &rootX, &rootY, &ignored)) {
        return 0;
    }
    int left = rootX < 0 ? -rootX : 0;
    int top = rootY < 0 ? -rootY : 0;
    int right = attributes.width;
    int bottom = attributes.height;
    int screenWidth = WidthOfScreen(attributes.screen);
    int screenHeight = HeightOfScreen(attributes.screen);
    if (rootX + right > screenWidth) {
        right = screenWidth - rootX;
    }
    if (rootY + bottom > screenHeight) {
        bottom = screenHeight - rootY;
    }
    if (right <= left || bottom <= top) {
        return 0;
    }
    *x = left;
    *y = top;
    *width = right - left;
    *height = bottom - top;
    return 1;
}

/* Reads the window's pixels; hashes them and tells whether they are all one colour. */
static int LookAt(Display* display, Window window, uint64_t* hash, int* uniform) {
    int x, y, width, height;
    if (!VisibleRect(display, window, &x, &y, &width, &height)) {
        return 0;
    }
    XImage* image =
        XGetImage(display, window, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!image) {
        return 0;
    }
    unsigned long mask = image->red_mask | image->green_mask | image->blue_mask;
    if (mask == 0) {
        mask = ~0UL;
    }
    uint64_t h = 1469598103934665603ULL; /* FNV-1a */
    int same = 1;
    unsigned long first = XGetPixel(image, 0, 0) & mask;
    for (int row = 0; row < image->height; row++) {
        if (image->bits_per_pixel == 32) {
            const uint32_t* pixel =
                (const uint32_t*)(void*)(image->data + (size_t)row * (size_t)image->bytes_per_line);
            for (int column = 0; column < image->width; column++) {
                uint32_t value = pixel[column] & (uint32_t)mask;
                same &= value == first;
                h = (h ^ value) * 1099511628211ULL;
            }
        } else {
            for (int column = 0; column < image->width; column++) {
                unsigned long value = XGetPixel(image, column, row) & mask;
                same &= value == first;
                h = (h ^ value) * 1099511628211ULL;
            }
        }
    }
    XDestroyImage(image);
    *hash = h ^ ((uint64_t)width << 48) ^ ((uint64_t)height << 32);
    *uniform = same;
    return 1;
}

static void RecordLook(Display* display, Window window, double ms) {
    uint64_t hash;
    int uniform;
    if (checkCount < kMaxChecks && LookAt(display, window, &hash, &uniform)) {
        checks[checkCount++] = (Check){ms, hash, uniform};
        if (verbose) {
            fprintf(stderr, "%9.1f look %016llx%s\n", ms, (unsigned long long)hash,
                    uniform ? " uniform" : "");
        }
    }
}

/* The first viewable top-level window of the program, or 0. */
static Window FindTarget(Display* display, pid_t group, int minWidth, int minHeight) {
    for (int i = 0; i < candidateCount; i++) {
        Candidate* c = &candidates[i];
        if (c->overrideRedirect || c->frame) {
            continue;
        }
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, c->window, &attributes) ||
            attributes.map_state != IsViewable || attributes.width < minWidth ||
            attributes.height < minHeight) {
            continue;
        }
        long pid = WindowPid(display, c->window);
        if (pid > 0 && ProcessGroupOf((pid_t)pid) != group) {
            continue; /* someone else's window, e.g. a daemon the program woke */
        }
        return c->window;
    }
    return 0;
}

static void Usage(void) {
    fprintf(stderr,
            "usage: pavimo-mapwait [--cwd DIR] [--env NAME=VALUE]... [--timeout S] [--settle S]\n"
            "                      [--min WxH] [--log FILE] [--kill] [-v] -- PROGRAM ARGS...\n");
    exit(2);
}

int main(int argc, char** argv) {
    double timeoutS = 20, settleS = 1;
    int minWidth = 100, minHeight = 100;
    int killAtOnce = 0;
    const char* directory = NULL;
    const char* logFile = NULL;
    char* environment[kMaxEnv];
    int environmentCount = 0;
    int arg = 1;
    for (; arg < argc; arg++) {
        const char* a = argv[arg];
        int hasValue = arg + 1 < argc;
        if (!strcmp(a, "--")) {
            arg++;
            break;
        } else if (!strcmp(a, "--cwd") && hasValue) {
            directory = argv[++arg];
        } else if (!strcmp(a, "--env") && hasValue && environmentCount < kMaxEnv &&
                   strchr(argv[arg + 1], '=')) {
            environment[environmentCount++] = argv[++arg];
        } else if (!strcmp(a, "--timeout") && hasValue) {
            timeoutS = atof(argv[++arg]);
        } else if (!strcmp(a, "--settle") && hasValue) {
            settleS = atof(argv[++arg]);
        } else if (!strcmp(a, "--min") && hasValue) {
            if (sscanf(argv[++arg], "%dx%d", &minWidth, &minHeight) != 2) {
                Usage();
            }
        } else if (!strcmp(a, "--log") && hasValue) {
            logFile = argv[++arg];
        } else if (!strcmp(a, "--kill")) {
            killAtOnce = 1;
        } else if (!strcmp(a, "-v")) {
            verbose = 1;
        } else {
            Usage();
        }
    }
    if (arg >= argc) {
        Usage();
    }
    char** command = argv + arg;

    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "mapwait: cannot open display \"%s\"\n",
                getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    int damageEvent, damageError;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "mapwait: the X server has no DAMAGE extension\n");
        return 2;
    }
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    prctl(PR_SET_CHILD_SUBREAPER, 1);
    signal(SIGINT, KillGroupAndExit);
    signal(SIGTERM, KillGroupAndExit);
    signal(SIGHUP, KillGroupAndExit);

    int execPipe[2];
    if (pipe2(execPipe, O_CLOEXEC) < 0) {
        perror("mapwait: pipe");
        return 2;
    }
    child = fork();
    if (child < 0) {
        perror("mapwait: fork");
        return 2;
    }
    if (child == 0) {
        setpgid(0, 0);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        int fd = open(logFile ? logFile : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        for (int i = 0; i < environmentCount; i++) {
            putenv(environment[i]);
        }
        int error = 0;
        if (directory && chdir(directory) != 0) {
            error = errno;
        } else {
            execvp(command[0], command);
            error = errno;
        }
        if (write(execPipe[1], &error, sizeof error) < 0) {
            _exit(127);
        }
        _exit(127);
    }
    setpgid(child, child);
    childGroup = child;
    close(execPipe[1]);
    int execError = 0;
    ssize_t got = read(execPipe[0], &execError, sizeof execError);
    double t0 = NowMs();
    close(execPipe[0]);
    if (got == (ssize_t)sizeof execError) {
        fprintf(stderr, "mapwait: cannot run %s: %s\n", command[0], strerror(execError));
        waitpid(child, NULL, 0);
        return 127;
    }

    Window target = 0;
    Damage damage = 0;
    pid_t owner = child;
    double mapMs = -1, paintMs = -1, cpuMapMs = -1, cpuPaintMs = -1;
    double deadline = t0 + timeoutS * 1e3;
    int width = 0, height = 0;
    for (;;) {
        int recheck = 0;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            double ms = NowMs() - t0;
            switch (event.type) {
                case CreateNotify:
                    if (event.xcreatewindow.parent == root && candidateCount < kMaxCandidates) {
                        Candidate* c = &candidates[candidateCount++];
                        *c = (Candidate){event.xcreatewindow.window,
                                         event.xcreatewindow.override_redirect, 0};
                        /* its own map events still reach us once a window manager adopts it */
                        XSelectInput(display, c->window, StructureNotifyMask);
                    }
                    break;
                case ReparentNotify:
                    if (event.xreparent.parent != root) {
                        Candidate* frame = FindCandidate(event.xreparent.parent);
                        if (frame) {
                            frame->frame = 1;
                        }
                    }
                    recheck = 1;
                    break;
                case MapNotify:
                case ConfigureNotify:
                    recheck = 1;
                    break;
                default:
                    if (damage && event.type == damageEvent + XDamageNotify) {
                        /* subtract first: drawing that lands after it reports again */
                        XDamageSubtract(display, damage, None, None);
                        RecordLook(display, target, ms);
                        if (paintMs < 0 && checkCount > 0 && !checks[checkCount - 1].uniform) {
                            paintMs = checks[checkCount - 1].ms;
                            cpuPaintMs = CpuMsOf(owner);
                        }
                    }
                    break;
            }
            if (verbose && event.type < LASTEvent) {
                fprintf(stderr, "%9.1f event %d window 0x%lx\n", ms, event.type, event.xany.window);
            }
        }
        if (recheck && !target) {
            target = FindTarget(display, child, minWidth, minHeight);
            if (target) {
                mapMs = NowMs() - t0;
                long pid = WindowPid(display, target);
                if (pid > 0) {
                    owner = (pid_t)pid;
                }
                cpuMapMs = CpuMsOf(owner);
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, target, &attributes)) {
                    width = attributes.width;
                    height = attributes.height;
                }
                damage = XDamageCreate(display, target, XDamageReportNonEmpty);
                RecordLook(display, target, NowMs() - t0); /* it may have painted already */
                if (checkCount > 0 && !checks[checkCount - 1].uniform) {
                    paintMs = checks[checkCount - 1].ms;
                    cpuPaintMs = CpuMsOf(owner);
                }
                if (verbose) {
                    fprintf(stderr, "%9.1f target 0x%lx %dx%d pid %d\n", mapMs, target, width,
                            height, (int)owner);
                }
            }
        }
        ReapAll();
        double now = NowMs();
        if (paintMs >= 0 && now - t0 >= paintMs + settleS * 1e3) {
            break;
        }
        if (now >= deadline || (childReaped && !GroupIsAlive(child))) {
            break;
        }
        double until = paintMs >= 0 ? t0 + paintMs + settleS * 1e3 : deadline;
        int waitMs = (int)(until - now) + 1;
        if (waitMs > 50) {
            waitMs = 50; /* look at the child now and then */
        }
        if (XPending(display)) {
            continue; /* round trips above may have queued events that poll would not see */
        }
        struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, waitMs);
    }

    if (killAtOnce) {
        kill(-child, SIGKILL);
    }
    /* the end state: memory, and the frame the window settled on */
    long rss = -1, pss = -1, anon = -1, hwm = -1;
    double finalMs = -1;
    int frames = 0;
    if (paintMs >= 0) {
        rss = ProcKb(owner, "status", "VmRSS");
        hwm = ProcKb(owner, "status", "VmHWM");
        anon = ProcKb(owner, "status", "RssAnon");
        pss = ProcKb(owner, "smaps_rollup", "Pss");
        XSync(display, False);
        RecordLook(display, target, NowMs() - t0);
        uint64_t last = checks[checkCount - 1].hash;
        for (int i = 0; i < checkCount; i++) {
            if (i == 0 || checks[i].hash != checks[i - 1].hash) {
                frames += !checks[i].uniform;
                if (checks[i].hash != last) {
                    finalMs = -1;
                } else if (finalMs < 0) {
                    finalMs = checks[i].ms;
                }
            }
        }
    }
    if (!target) {
        fprintf(stderr, "mapwait: %s showed no window within %.0f s\n", command[0], timeoutS);
    } else if (paintMs < 0) {
        fprintf(stderr, "mapwait: %s never painted its window\n", command[0]);
    }

    double killedAt = NowMs();
    kill(-child, SIGTERM);
    while ((!childReaped || GroupIsAlive(child)) && NowMs() - killedAt < 5000) {
        if (NowMs() - killedAt > 2000) {
            kill(-child, SIGKILL); /* it ignored the polite request */
        }
        usleep(2000);
        ReapAll();
    }
    double cpuMs = (double)(childUsage.ru_utime.tv_sec + childUsage.ru_stime.tv_sec) * 1e3 +
                   (double)(childUsage.ru_utime.tv_usec + childUsage.ru_stime.tv_usec) / 1e3;

    printf(
        "map_ms=%.1f paint_ms=%.1f final_ms=%.1f frames=%d cpu_map_ms=%.1f cpu_paint_ms=%.1f "
        "cpu_ms=%.0f "
        "rss_kb=%ld pss_kb=%ld anon_kb=%ld hwm_kb=%ld pid=%d size=%dx%d\n",
        mapMs, paintMs, finalMs, frames, cpuMapMs, cpuPaintMs, paintMs >= 0 ? cpuMs : -1, rss, pss,
        anon, hwm, (int)owner, width, height);
    fflush(stdout);

    /* leave a clean screen for the next run: wait until the window is gone */
    if (target) {
        double since = NowMs();
        XWindowAttributes attributes;
        while (NowMs() - since < 1000 && XGetWindowAttributes(display, target, &attributes)) {
            usleep(5000);
        }
    }
    XCloseDisplay(display);
    return paintMs >= 0 ? 0 : 1;
}
