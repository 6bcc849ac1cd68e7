#!/usr/bin/env bash
# Installs what is missing, builds, starts the local publisher server in the background and runs
# the application against it. The server stops when the application exits.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build_dir="${BUILD_DIR:-build}"

server_host=127.0.0.1
server_port="${ZELVO_DEVSERVER_PORT:-8765}"
server_url="http://$server_host:$server_port"
data_dir="$build_dir/devserver-data"
log_file="$build_dir/devserver.log"
: "${ZELVO_BOT_TOKEN:=dev-bot-token}"
: "${ZELVO_BOT_CHAT_ID:=-100000000001}"

"$build_dir/tools/devserver/zelvo-devserver" --host "$server_host" --port "$server_port" \
  --titles "${ZELVO_DEVSERVER_TITLES:-400}" --seed "${ZELVO_DEVSERVER_SEED:-1}" \
  --data "$data_dir" --bot-token "$ZELVO_BOT_TOKEN" >"$log_file" 2>&1 &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# The server answers "/health" once its catalogue is generated and it listens.
server_answers() {
  exec 3<>"/dev/tcp/$server_host/$server_port" || return 1
  printf 'GET /health HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n' "$server_host" >&3
  head -n 1 <&3 | grep -q ' 200 '
}
ready=false
for _ in $(seq 1 300); do
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "zelvo-devserver stopped at start-up:" >&2
    cat "$log_file" >&2
    exit 1
  fi
  if (server_answers) 2>/dev/null; then
    ready=true
    break
  fi
  sleep 0.1
done
if [ "$ready" != true ]; then
  echo "zelvo-devserver does not answer on $server_url; see $log_file" >&2
  exit 1
fi
echo "Local publisher server: $server_url (log: $log_file)"
echo "Demo account: demo@zelvo.test / demo-zelvo"

export ZELVO_API_HOST="$server_url" ZELVO_SITE_HOST="$server_url" ZELVO_BOT_API_HOST="$server_url"
export ZELVO_BOT_TOKEN ZELVO_BOT_CHAT_ID ZELVO_APP_DOWNLOAD_PAGE="$server_url/apps"
"$build_dir/host/zelvo-ebook" "$@"
