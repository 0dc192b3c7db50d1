"""What every level's playthrough check starts with: the run's trace, the list of
problems found, the checks every level makes (the activity opened once from the level
map, nothing missing, a normal exit), and the activity's events from its `scene` line on."""
import json

TOL = 0.05  # game seconds: a frame is 1/30 s


class Run:
    def __init__(self, trace_path, activity):
        self.ev = [json.loads(l) for l in open(trace_path) if l.strip()]
        self.problems = []
        starts = [e["t"] for e in self.ev if e["ev"] == "scene" and e["name"] == activity]
        self.check(len(starts) == 1, f"the activity opened {len(starts)} times")
        scenes = [e["name"] for e in self.ev if e["ev"] == "scene"]
        self.check(scenes == ["GamePlaySceneSelection", activity], f"scenes {scenes}")
        self.t0 = starts[0] if starts else 0.0
        self.after = [e for e in self.ev if e["t"] >= self.t0]
        self.check(not [e for e in self.ev if e["ev"] == "missing"], "a lookup failed")
        self.check(self.ev[-1]["ev"] == "exit" and self.ev[-1]["status"] == 0, "the run did not end normally")

    def check(self, cond, what):
        if not cond:
            self.problems.append(what)

    @staticmethod
    def close(a, b, tol=TOL):
        return abs(a - b) <= tol

    def one(self, ts, what):
        self.check(len(ts) == 1, f"{what}: {len(ts)} times")
        return ts[0] if ts else float("nan")

    def sounds(self, file, loop=None):
        return [e["t"] for e in self.after if e["ev"] == "sound" and e["file"] == file
                and (loop is None or e["loop"] == loop)]

    def anims(self, **fields):
        return [e["t"] for e in self.after if e["ev"] == "anim" and all(e.get(k) == v for k, v in fields.items())]

    def probes(self, target):
        return [e for e in self.after if e["ev"] == "probe" and e["target"] == target]
