// kelvix-preview: turns the frame log of the virtual devices into PNG stills and one HTML page
// that plays the frames with their timing.
//   kelvix-preview [--out DIR] [--frames LIST] [--merge-within MS] [--no-stills] [--no-page] LOG
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board_frames.h"
#include "board_image.h"
#include "board_layout.h"
#include "frame_log_reader.h"
#include "frame_selection.h"
#include "html_page.h"
#include "png_file.h"

namespace {

// The initial values are the defaults for options not given; only the log has to be named.
struct Options {
    std::string log;
    std::string out;  // the log's folder when empty
    std::string frames = "all";
    double mergeMilliseconds = preview::defaultMergeMilliseconds;
    bool stills = true;
    bool page = true;
};

int usage() {
    std::fputs("usage: kelvix-preview [--out DIR] [--frames LIST] [--merge-within MS] [--no-stills] [--no-page] LOG\n"
               "  writes DIR/preview.html, which plays the frames of LOG, and DIR/stills/frame-NNNN.png\n"
               "  --out DIR           where to write (default: the folder of LOG)\n"
               "  --frames LIST       stills of these frames only: all (the default), or e.g. 1,5,10-20,last\n"
               "  --merge-within MS   updates of different devices this close make one frame (default 10)\n",
               stderr);
    // Status 2 marks a command line that cannot be used, as a bad frame list does in run();
    // failures while reading or writing give 1.
    return 2;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that lacks its value matches no branch below and, starting with a dash, is not
        // taken for the log either, so parsing fails.
        const bool hasValue = i + 1 < argc;
        if (argument == "--out" && hasValue) options.out = argv[++i];
        else if (argument == "--frames" && hasValue) options.frames = argv[++i];
        else if (argument == "--merge-within" && hasValue) {
            char* end = nullptr;
            options.mergeMilliseconds = std::strtod(argv[++i], &end);
            // Text left after the number, as in "10ms", is refused. The negated comparison also
            // refuses NaN, which "< 0.0" would let through.
            if (*end != '\0' || !(options.mergeMilliseconds >= 0.0)) return false;
        } else if (argument == "--no-stills") options.stills = false;
        else if (argument == "--no-page") options.page = false;
        else if (options.log.empty() && !argument.empty() && argument[0] != '-') options.log = argument;
        else return false;
    }
    // A second log name has already failed in the loop, so exactly one was given here.
    return !options.log.empty();
}

std::string stillName(std::size_t index, std::size_t count) {
    // The width follows the count of all frames, so names sort in frame order: index 11 gives
    // frame-0012.png among 250 frames and frame-00012.png among 12000.
    const int digits = std::max(4, static_cast<int>(std::to_string(count).size()));
    char name[48];
    std::snprintf(name, sizeof name, "frame-%0*zu.png", digits, index + 1);
    return name;
}

int run(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return usage();

    std::ifstream file(options.log, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", options.log.c_str());
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    const preview::FrameLog log = preview::readFrameLog(text.str(), options.log);
    if (!log.error.empty()) {
        std::fprintf(stderr, "%s\n", log.error.c_str());
        return 1;
    }
    const std::vector<preview::BoardFrame> frames = preview::boardFrames(log.updates, options.mergeMilliseconds);
    // Everything below needs a first frame: frames.back(), the page's script and the ends of the
    // selection.
    if (frames.empty()) {
        std::fprintf(stderr, "%s: no frame was shown on any device\n", options.log.c_str());
        return 1;
    }
    // Checked before anything is written, and even with --no-stills, so a bad list leaves no
    // partial output.
    const preview::FrameSelection selection = preview::selectFrames(options.frames, frames.size());
    if (!selection.error.empty()) {
        std::fprintf(stderr, "--frames %s: %s\n", options.frames.c_str(), selection.error.c_str());
        return 2;
    }

    // A log named without a folder, such as "run.log", gives an empty path here, which stands for
    // the current folder when joined with a file name.
    const std::filesystem::path out =
        options.out.empty() ? std::filesystem::path(options.log).parent_path() : std::filesystem::path(options.out);
    std::printf("kelvix-preview: %zu frames, %.3f s, from %s\n", frames.size(), frames.back().milliseconds / 1000.0,
                options.log.c_str());
    const preview::BoardLayout& layout = preview::boardLayout();
    // Passing this makes create_directories report a failure here instead of throwing. The value
    // is not read: a folder that could not be made shows when the file in it cannot be written,
    // and that message names the file.
    std::error_code error;
    if (options.page) {
        // An empty path cannot be created as a directory, hence the "." in its place.
        std::filesystem::create_directories(out.empty() ? "." : out, error);
        const std::filesystem::path pagePath = out / "preview.html";
        std::ofstream page(pagePath, std::ios::binary);
        page << preview::htmlPage("Kelvix preview: " + std::filesystem::path(options.log).filename().string(), layout,
                                  frames);
        // Flushing pushes out buffered text, so a failed open or a full disk is noticed before the
        // page is reported as written.
        if (!page.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", pagePath.string().c_str());
            return 1;
        }
        std::printf("page:   %s\n", pagePath.string().c_str());
    }
    if (options.stills) {
        const std::filesystem::path folder = out / "stills";
        std::filesystem::create_directories(folder, error);
        // The first still that fails ends the run; the page and the stills already written stay on
        // disk.
        for (std::size_t index : selection.frames) {
            const std::string problem =
                preview::writePng((folder / stillName(index, frames.size())).string(),
                                  preview::paintBoard(layout, frames[index].board));
            if (!problem.empty()) {
                std::fprintf(stderr, "%s\n", problem.c_str());
                return 1;
            }
        }
        // A selection without an error has at least one entry here, as frames is not empty, so
        // front() and back() are valid. The entries ascend, so they name the lowest and highest
        // still.
        const std::string first = (folder / stillName(selection.frames.front(), frames.size())).string();
        if (selection.frames.size() == 1)
            std::printf("still:  %s\n", first.c_str());
        else
            std::printf("stills: %s to %s (%zu files)\n", first.c_str(),
                        stillName(selection.frames.back(), frames.size()).c_str(), selection.frames.size());
    }
    return 0;
}

}  // namespace

// Out of memory or a file system that fails under it: one line and a failure, never an abort.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvix-preview: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "kelvix-preview: stopped by an unexpected error\n");
    }
    // Reached only after one of the handlers, since the try block returns run()'s own status.
    return 1;
}
