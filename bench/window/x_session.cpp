// Xvfb started with an argument list and -displayfd (it picks a free display and names it),
// then one Xlib connection that watches the game's window.
#include "bench/window/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "bench/release/child_process.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Starts a private Xvfb, connects to it as an ordinary X client and measures what a game window
// draws. The constructor sets up the server, the connection, the DAMAGE extension and the root
// window's event selection in that order, and a failed step leaves `display` null, so the other
// calls need ok() first. Events are read through Impl::Pump, which counts new windows as it goes,
// so FindWindow and WatchDrawing don't lose creations that TakeWindowsCreated reports later.
// WatchDrawing groups damage rectangles into frames by server timestamp and has UnionArea turn
// each frame into a covered share.
struct Box {
  int x0, y0, x1, y1;
};

// The number of pixels of a w x h window that the boxes cover together.
long UnionArea(const std::vector<Box>& boxes, int w, int h) {
  // The box edges cut the window into a grid. The window's own edges are included so that the grid
  // spans it even without boxes, and clamping drops whatever lies outside.
  std::vector<int> xs = {0, w}, ys = {0, h};
  for (const Box& b : boxes) {
    xs.push_back(std::clamp(b.x0, 0, w));
    xs.push_back(std::clamp(b.x1, 0, w));
    ys.push_back(std::clamp(b.y0, 0, h));
    ys.push_back(std::clamp(b.y1, 0, h));
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  long area = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      const int cx = xs[i], cy = ys[j];
      for (const Box& b : boxes) {
        // No box edge runs through the inside of a grid cell, so testing its top left corner
        // decides for the whole cell. With boxes 0..10 and 5..15 wide, both 10 high, the columns
        // 0..5, 5..10 and 10..15 give 150 pixels, not 200.
        if (b.x0 <= cx && cx < b.x1 && b.y0 <= cy && cy < b.y1) {
          area += static_cast<long>(xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
          // One covering box is enough; going on would count overlaps twice.
          break;
        }
      }
    }
  }
  return area;
}

}  // namespace

struct XSession::Impl {
  Display* display = nullptr;
  int damageEvent = 0, damageError = 0;
  int created = 0;
  Atom pidAtom = None;

  // Handles every queued event; damage reports go to `onDamage`.
  template <class F>
  void Pump(F&& onDamage) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      // Override-redirect windows, such as menus and tooltips, are left out of the count.
      if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) ++created;
      // Extension events are numbered from a base the server hands out at run time, so the type
      // can't be a constant.
      if (event.type == damageEvent + XDamageNotify) {
        onDamage(*reinterpret_cast<XDamageNotifyEvent*>(&event));
      }
    }
  }
};

XSession::XSession() : impl_(std::make_unique<Impl>()) {
  // With `-displayfd 1` the server writes its display number to standard output, read below as one
  // line. `-noreset` keeps it from resetting when its last client leaves.
  server_ = std::make_unique<ChildProcess>(
      "/usr/bin/Xvfb", std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x1024x24",
                                                "-nolisten", "tcp", "-noreset"});
  if (!server_->started()) return;
  const std::string number = server_->ReadLine();
  if (number.empty()) return;
  display_ = ":" + number;
  // Up to 500 tries with 10 ms between them, so about five seconds of waiting before giving up.
  for (int i = 0; i < 500 && !impl_->display; ++i) {
    impl_->display = XOpenDisplay(display_.c_str());
    if (!impl_->display) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!impl_->display) return;
  if (!XDamageQueryExtension(impl_->display, &impl_->damageEvent, &impl_->damageError)) {
    // Without DAMAGE nothing can be measured, so the connection is dropped and ok() reports false.
    XCloseDisplay(impl_->display);
    impl_->display = nullptr;
    return;
  }
  impl_->pidAtom = XInternAtom(impl_->display, "_NET_WM_PID", False);
  // On the root window this mask reports the creation of its direct children, the top-level
  // windows. The XSync makes the selection take effect before the constructor returns, so a game
  // started afterwards is counted.
  XSelectInput(impl_->display, DefaultRootWindow(impl_->display), SubstructureNotifyMask);
  XSync(impl_->display, False);
}

XSession::~XSession() {
  if (impl_->display) XCloseDisplay(impl_->display);
  // The connection is closed first, while the server is still there to answer.
  server_.reset();  // SIGTERM to Xvfb
}

bool XSession::ok() const { return impl_->display != nullptr; }

double XSession::ServerCpuSeconds() const { return server_ ? server_->CpuSeconds() : 0; }

unsigned long XSession::FindWindow(pid_t pid, double seconds) {
  Display* d = impl_->display;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    impl_->Pump([](const XDamageNotifyEvent&) {});
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, left = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(d, children[i], impl_->pidAtom, 0, 1, False, XA_CARDINAL, &type,
                             &format, &items, &left, &data) == Success &&
          data && items == 1 && format == 32) {
        // Xlib hands out format 32 data as an array of longs, even where a long has 64 bits, hence
        // the cast to unsigned long rather than to a 32-bit type.
        const unsigned long owner = *reinterpret_cast<unsigned long*>(data);
        XWindowAttributes attributes;
        if (owner == static_cast<unsigned long>(pid) &&
            XGetWindowAttributes(d, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
          found = children[i];
        }
      }
      if (data) XFree(data);
    }
    if (children) XFree(children);
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

DrawnFigures XSession::WatchDrawing(unsigned long window, double seconds) {
  DrawnFigures figures;
  Display* d = impl_->display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, window, &attributes)) return figures;
  const int w = attributes.width, h = attributes.height;
  // Raw rectangles are reported for each drawing request without the damage having to be
  // subtracted in between.
  const Damage damage = XDamageCreate(d, window, XDamageReportRawRectangles);
  XSync(d, False);
  impl_->Pump([](const XDamageNotifyEvent&) {});  // reports of the creation itself
  std::vector<Box> frame;
  Time frameStart = 0;
  double shares = 0;
  auto closeFrame = [&] {
    if (frame.empty()) return;
    ++figures.frames;
    shares += static_cast<double>(UnionArea(frame, w, h)) / (static_cast<double>(w) * h);
    frame.clear();
  };
  const auto t0 = Clock::now();
  const auto end = t0 + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    impl_->Pump([&](const XDamageNotifyEvent& e) {
      if (e.drawable != window) return;
      // The gap is measured from the frame's first report, not from the previous one. With reports
      // at 100, 103 and 105 ms, 103 joins the frame and 105 starts the next, being past 104.
      if (!frame.empty() && e.timestamp > frameStart + 4) closeFrame();
      if (frame.empty()) frameStart = e.timestamp;
      frame.push_back({e.area.x, e.area.y, e.area.x + e.area.width, e.area.y + e.area.height});
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The last frame has no later report to close it.
  closeFrame();
  figures.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  // The mean is over frames, not time: one full frame and one half frame give 0.75.
  figures.windowShare = figures.frames > 0 ? shares / figures.frames : 0;
  XDamageDestroy(d, damage);
  XSync(d, False);
  return figures;
}

void XSession::Unmap(unsigned long window) {
  XUnmapWindow(impl_->display, window);
  XSync(impl_->display, False);
}

int XSession::TakeWindowsCreated() {
  impl_->Pump([](const XDamageNotifyEvent&) {});
  const int n = impl_->created;
  impl_->created = 0;
  return n;
}

}  // namespace bench
