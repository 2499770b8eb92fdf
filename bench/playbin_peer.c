/* GStreamer's own playbin on a file, the peer of the playback benchmark,
 * measured inside one process so that GStreamer's start-up (loading the
 * plugin registry) stays out of the figures, as our own start-up does:
 *   playbin_peer first-frame URI ROUNDS   ms from PLAYING to the first decoded
 *                                          video buffer at the sink, best and median;
 *                                          the sound to playbin's own audio sink
 *   playbin_peer first-frame-fake-audio URI ROUNDS   the same, sound to a fakesink
 *   playbin_peer play URI SECONDS          user+sys CPU ms while playing at
 *                                          normal speed (sinks synchronised)
 * The video sink is a fakesink; one playbin is reused, as a player reuses its
 * pipeline, and a first round warms the plugins up uncounted. */
#include <gst/gst.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>

/* When the first video buffer of a round reached the sink; 0 before. */
static GMutex lock;
static GCond arrived;
static gint64 first_buffer_at;

static void on_handoff(GstElement* sink, GstBuffer* buffer, GstPad* pad, gpointer data) {
  (void)sink, (void)buffer, (void)pad, (void)data;
  g_mutex_lock(&lock);
  if (first_buffer_at == 0) {
    first_buffer_at = g_get_monotonic_time();
    g_cond_signal(&arrived);
  }
  g_mutex_unlock(&lock);
}

/* Without `fake_audio` the sound goes where playbin sends it by itself
 * (autoaudiosink), as ours goes to the sound device. */
static GstElement* make_playbin(const char* uri, gboolean handoffs, gboolean fake_audio) {
  GstElement* playbin = gst_element_factory_make("playbin", NULL);
  GstElement* video = gst_element_factory_make("fakesink", NULL);
  if (!playbin || !video) {
    fprintf(stderr, "playbin or fakesink missing\n");
    exit(1);
  }
  g_object_set(video, "sync", TRUE, "signal-handoffs", handoffs, NULL);
  if (handoffs) g_signal_connect(video, "handoff", G_CALLBACK(on_handoff), NULL);
  g_object_set(playbin, "uri", uri, "video-sink", video, NULL);
  if (fake_audio) {
    GstElement* audio = gst_element_factory_make("fakesink", NULL);
    g_object_set(audio, "sync", TRUE, NULL);
    g_object_set(playbin, "audio-sink", audio, NULL);
  }
  return playbin;
}

static double cpu_ms(void) {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

static int compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static int first_frame(const char* uri, int rounds, gboolean fake_audio) {
  GstElement* playbin = make_playbin(uri, TRUE, fake_audio);
  double* times = calloc((size_t)rounds, sizeof(double));
  for (int r = 0; r <= rounds; ++r) {
    gst_element_set_state(playbin, GST_STATE_NULL);
    g_mutex_lock(&lock);
    first_buffer_at = 0;
    g_mutex_unlock(&lock);
    const gint64 start = g_get_monotonic_time();
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    g_mutex_lock(&lock);
    while (first_buffer_at == 0) {
      if (!g_cond_wait_until(&arrived, &lock, start + 20 * G_TIME_SPAN_SECOND)) {
        fprintf(stderr, "no video buffer arrived\n");
        return 1;
      }
    }
    const gint64 at = first_buffer_at;
    g_mutex_unlock(&lock);
    if (r > 0) times[r - 1] = (double)(at - start) / 1000.0;
  }
  gst_element_set_state(playbin, GST_STATE_NULL);
  gst_object_unref(playbin);
  qsort(times, (size_t)rounds, sizeof(double), compare);
  printf("playbin first decoded frame, %d rounds: best %.1f ms, median %.1f ms\n", rounds, times[0],
         times[rounds / 2]);
  free(times);
  return 0;
}

static int play(const char* uri, int seconds) {
  GstElement* playbin = make_playbin(uri, FALSE, TRUE);
  gst_element_set_state(playbin, GST_STATE_PLAYING);
  gst_element_get_state(playbin, NULL, NULL, 20 * GST_SECOND);
  const double cpu0 = cpu_ms();
  const gint64 start = g_get_monotonic_time();
  gint64 position0 = 0, position = 0;
  gst_element_query_position(playbin, GST_FORMAT_TIME, &position0);
  g_usleep((gulong)seconds * G_USEC_PER_SEC);
  const double cpu = cpu_ms() - cpu0;
  gst_element_query_position(playbin, GST_FORMAT_TIME, &position);
  printf("playbin playing %d s: cpu %.0f ms (user+sys, all threads), %.0f ms of the clip played in %.0f ms\n",
         seconds, cpu, (double)(position - position0) / GST_MSECOND,
         (double)(g_get_monotonic_time() - start) / 1000.0);
  gst_element_set_state(playbin, GST_STATE_NULL);
  gst_object_unref(playbin);
  return 0;
}

int main(int argc, char** argv) {
  gst_init(&argc, &argv);
  if (argc != 4) {
    fprintf(stderr, "usage: playbin_peer first-frame[-fake-audio] URI ROUNDS | play URI SECONDS\n");
    return 2;
  }
  const int count = atoi(argv[3]);
  if (g_str_equal(argv[1], "first-frame")) return first_frame(argv[2], count > 0 ? count : 1, FALSE);
  if (g_str_equal(argv[1], "first-frame-fake-audio")) return first_frame(argv[2], count > 0 ? count : 1, TRUE);
  if (g_str_equal(argv[1], "play")) return play(argv[2], count > 0 ? count : 10);
  return 2;
}
