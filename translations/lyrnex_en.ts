<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>LYRNEX</name>
    <message>
        <source>言語 / Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>言語の設定を保存できません: %1</source>
        <translation>Cannot save the language setting: %1</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>表示更新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>テスター通信</source>
        <translation>Tester link</translation>
    </message>
    <message>
        <source>データ保存</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>シミュレータ</source>
        <translation>Simulator</translation>
    </message>
    <message>
        <source>記録No.</source>
        <translation>Record No.</translation>
    </message>
    <message>
        <source>画像No.</source>
        <translation>Image No.</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>ゾーン</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>横位置</source>
        <translation>X</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>元</source>
        <translation>Raw</translation>
    </message>
    <message>
        <source>DF後</source>
        <translation>Filtered</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ左</source>
        <translation>Zone L</translation>
    </message>
    <message>
        <source>輝度差</source>
        <translation>Diff</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ右</source>
        <translation>Zone R</translation>
    </message>
    <message>
        <source>今のナイフ位置と輝度をこのゾーンの記録にする</source>
        <translation>Record the knife position and the luminances for this zone</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>最後の記録を取り消す</source>
        <translation>Drop the last record</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>記録をすべて消す</source>
        <translation>Clear all records</translation>
    </message>
    <message>
        <source>記録ｸﾘｱ</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>一つ外側のゾーンへ移る</source>
        <translation>Go to the next zone outward</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ外</source>
        <translation>Zone out</translation>
    </message>
    <message>
        <source>一つ内側のゾーンへ移る</source>
        <translation>Go to the next zone inward</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ内</source>
        <translation>Zone in</translation>
    </message>
    <message>
        <source>模擬の輝度プロファイルを入れる・切る</source>
        <translation>Switch the simulated luminance profile on or off</translation>
    </message>
    <message>
        <source>輝度グラフ</source>
        <translation>Lum. graph</translation>
    </message>
    <message>
        <source>ナイフ位置グラフを開く</source>
        <translation>Open the knife position graph</translation>
    </message>
    <message>
        <source>測定量グラフ</source>
        <translation>Meas. graph</translation>
    </message>
    <message>
        <source>自動で動いているものを止めて手動に戻す</source>
        <translation>Stop whatever runs by itself and return to manual</translation>
    </message>
    <message>
        <source>10秒間の表示更新の回数を測る</source>
        <translation>Count the display refreshes in 10 seconds</translation>
    </message>
    <message>
        <source>毎フレームのゾーン解析と輝度表示を入れる・切る</source>
        <translation>Switch the zone analysis and the luminance read-outs of every frame on or off</translation>
    </message>
    <message>
        <source>非表示(輝度等）</source>
        <translation>Hide (luminance etc.)</translation>
    </message>
    <message>
        <source>輝度差がしきい値以下のときGOを出す</source>
        <translation>Show GO when the luminance difference is below the threshold</translation>
    </message>
    <message>
        <source>一致サイン   輝度差</source>
        <translation>Null sign   diff.</translation>
    </message>
    <message>
        <source>デジタルフィルター後の値を表示する</source>
        <translation>Show the values after the digital filter</translation>
    </message>
    <message>
        <source>ﾃﾞｼﾞﾀﾙﾌｨﾙﾀｰ</source>
        <translation>Digital filter</translation>
    </message>
    <message>
        <source>Ｘ</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Ｙ</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>X軸を原点へ戻す</source>
        <translation>Return X to the origin</translation>
    </message>
    <message>
        <source>原点戻</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Y軸を原点へ戻す</source>
        <translation>Return Y to the origin</translation>
    </message>
    <message>
        <source>今の位置を原点にする</source>
        <translation>Make the present position the origin</translation>
    </message>
    <message>
        <source>原点ﾘｾｯﾄ</source>
        <translation>Reset origin</translation>
    </message>
    <message>
        <source>ナイフを往復させて脱調がないか調べる</source>
        <translation>Move the knife back and forth to check for lost steps</translation>
    </message>
    <message>
        <source>脱調チェック</source>
        <translation>Step-out check</translation>
    </message>
    <message>
        <source>FX,RX,FY,RY(回転方向）</source>
        <translation>FX,RX,FY,RY (direction)</translation>
    </message>
    <message>
        <source>移動量を1/1000mm単位で</source>
        <translation>Amount in 1/1000 mm</translation>
    </message>
    <message>
        <source>実行回数</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>コマンド間隔（ｍｓ）</source>
        <translation>Interval (ms)</translation>
    </message>
    <message>
        <source>モーター設定</source>
        <translation>Motor settings</translation>
    </message>
    <message>
        <source>CCD画像サイズ</source>
        <translation>CCD image size</translation>
    </message>
    <message>
        <source>CCD画質調整</source>
        <translation>CCD image quality</translation>
    </message>
    <message>
        <source>モーター速度設定</source>
        <translation>Motor speeds</translation>
    </message>
    <message>
        <source>モーター加速データ</source>
        <translation>Motor acceleration data</translation>
    </message>
    <message>
        <source>測定ゾーン設定</source>
        <translation>Measuring zones</translation>
    </message>
    <message>
        <source>平均化</source>
        <translation>Averaging</translation>
    </message>
    <message>
        <source>バックラッシュ補正</source>
        <translation>Backlash compensation</translation>
    </message>
    <message>
        <source>自動測定</source>
        <translation>Automatic measurement</translation>
    </message>
    <message>
        <source>表示更新レート</source>
        <translation>Refresh rate</translation>
    </message>
    <message>
        <source>ＣＣＤ入力（ｏｎ／ｏｆｆ)</source>
        <translation>CCD input (on/off)</translation>
    </message>
    <message>
        <source>クロップボード取込(on/off)</source>
        <translation>Clipboard input (on/off)</translation>
    </message>
    <message>
        <source>表示更新(on/off)</source>
        <translation>Display refresh (on/off)</translation>
    </message>
    <message>
        <source>鏡境界＆ゾーン位置表示(on/off)</source>
        <translation>Mirror edge &amp; zone marks (on/off)</translation>
    </message>
    <message>
        <source>輝度グラフ上ゾーン位置表示(on/off)</source>
        <translation>Zone marks on the luminance graph (on/off)</translation>
    </message>
    <message>
        <source>画面より画像入力(on/off)</source>
        <translation>Image from the screen (on/off)</translation>
    </message>
    <message>
        <source>ゾーン測定結果</source>
        <translation>Zone records</translation>
    </message>
    <message>
        <source>XY移動</source>
        <translation>XY move</translation>
    </message>
    <message>
        <source>コンポジット画像表示</source>
        <translation>Composite image</translation>
    </message>
    <message>
        <source>ゾーン輝度差</source>
        <translation>Zone luminance difference</translation>
    </message>
    <message>
        <source>内部データ表示</source>
        <translation>Internal data</translation>
    </message>
    <message>
        <source>ＸＹ座標＆日付（下、上、なし）</source>
        <translation>XY position &amp; date (bottom, top, none)</translation>
    </message>
    <message>
        <source>画像取込位置設定</source>
        <translation>Screen grab position</translation>
    </message>
    <message>
        <source>ＣＯＭポートオ-プン</source>
        <translation>Open COM port</translation>
    </message>
    <message>
        <source>通信モード変更（通信の有無）</source>
        <translation>Link mode (talk to the tester or not)</translation>
    </message>
    <message>
        <source>任意コマンド送信</source>
        <translation>Send a command</translation>
    </message>
    <message>
        <source>画像ｺﾝﾎﾟｼﾞｯﾄon/off</source>
        <translation>Composite on/off</translation>
    </message>
    <message>
        <source>測定値(EXCEL)</source>
        <translation>Results (EXCEL)</translation>
    </message>
    <message>
        <source>測定値(LIST)</source>
        <translation>Results (LIST)</translation>
    </message>
    <message>
        <source>鏡面精度計算(sixtests)</source>
        <translation>Mirror figure (sixtests)</translation>
    </message>
    <message>
        <source>面精度</source>
        <translation>Surface figure</translation>
    </message>
    <message>
        <source>sixtests(dos/win)選択</source>
        <translation>sixtests (dos/win)</translation>
    </message>
    <message>
        <source>元画像</source>
        <translation>Original image</translation>
    </message>
    <message>
        <source>コンポジット画像</source>
        <translation>Composite image</translation>
    </message>
    <message>
        <source>画質</source>
        <translation>Image quality</translation>
    </message>
    <message>
        <source>鏡を45°回す</source>
        <translation>Turn the mirror 45°</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>内部データ</source>
        <translation>Internal data</translation>
    </message>
    <message>
        <source>送受信情報</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>ｴｺｰ</source>
        <translation>Echoes</translation>
    </message>
    <message>
        <source>このウィンドウを隠す</source>
        <translation>Hide this window</translation>
    </message>
    <message>
        <source>非表示</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ測定結果</source>
        <translation>Zone records</translation>
    </message>
    <message>
        <source>記録クリア</source>
        <translation>Clear records</translation>
    </message>
    <message>
        <source>このウィンドウを閉じる</source>
        <translation>Close this window</translation>
    </message>
    <message>
        <source>XＹ</source>
        <translation>XY</translation>
    </message>
    <message>
        <source>原点リセット</source>
        <translation>Reset origin</translation>
    </message>
    <message>
        <source>ゾ</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>横</source>
        <translation>X</translation>
    </message>
    <message>
        <source>サ</source>
        <translation>S</translation>
    </message>
    <message>
        <source>倍率</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>左右（Ｘ）</source>
        <translation>Left-right (X)</translation>
    </message>
    <message>
        <source>ネジピッチ</source>
        <translation>Screw pitch</translation>
    </message>
    <message>
        <source>X軸のねじのピッチ</source>
        <translation>Screw pitch of the X axis</translation>
    </message>
    <message>
        <source>ステップ／回転</source>
        <translation>Steps/turn</translation>
    </message>
    <message>
        <source>ギア比</source>
        <translation>Gear ratio</translation>
    </message>
    <message>
        <source>前後（Ｙ）</source>
        <translation>Back-forth (Y)</translation>
    </message>
    <message>
        <source>Y軸のねじのピッチ</source>
        <translation>Screw pitch of the Y axis</translation>
    </message>
    <message>
        <source>COMポート</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>シリアルポートを探し直す</source>
        <translation>Search the serial ports again</translation>
    </message>
    <message>
        <source>再検索</source>
        <translation>Rescan</translation>
    </message>
    <message>
        <source>通信速度(bpi)</source>
        <translation>Speed (bps)</translation>
    </message>
    <message>
        <source>オープン</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>起動時にポートを開く</source>
        <translation>Open the port at start</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>ポートはメニューから開く</source>
        <translation>Open the port from the menu</translation>
    </message>
    <message>
        <source>手動</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>モーター設定を変更する</source>
        <translation>Change the motor settings</translation>
    </message>
    <message>
        <source>設定変更</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>変更を捨てて閉じる</source>
        <translation>Drop the changes and close</translation>
    </message>
    <message>
        <source>画像のコンポジット数</source>
        <translation>Frames per composite</translation>
    </message>
    <message>
        <source>コンポジット</source>
        <translation>Composite</translation>
    </message>
    <message>
        <source>コンポジット種類</source>
        <translation>Composite kind</translation>
    </message>
    <message>
        <source>コンポジットを続けて作る</source>
        <translation>Make composites continuously</translation>
    </message>
    <message>
        <source>連続</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <source>コンポジットを一回だけ作る</source>
        <translation>Make one composite</translation>
    </message>
    <message>
        <source>単発</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>複数画素平均のレベル（１～４）
1 ： 画素平均なし
2 ： Y方向５ドット
3 ： XY方向に１１ドット
4 ： XY方向に１５ドット</source>
        <translation>Pixel averaging level (1 to 4)
1: no averaging
2: 5 pixels along Y
3: 11 pixels in X and Y
4: 15 pixels in X and Y</translation>
    </message>
    <message>
        <source>入力した値を設定する</source>
        <translation>Apply the values entered</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>モーター速度</source>
        <translation>Motor speeds</translation>
    </message>
    <message>
        <source>Ｘモーター最高速度</source>
        <translation>X motor max. speed</translation>
    </message>
    <message>
        <source>（通常ゼロを指定）</source>
        <translation>(normally zero)</translation>
    </message>
    <message>
        <source>Ｘモーター最低速度</source>
        <translation>X motor min. speed</translation>
    </message>
    <message>
        <source>Ｙモーター最高速度</source>
        <translation>Y motor max. speed</translation>
    </message>
    <message>
        <source>Ｙモーター最低速度</source>
        <translation>Y motor min. speed</translation>
    </message>
    <message>
        <source>ポートを開くとき速度を送る</source>
        <translation>Send the speeds when the port opens</translation>
    </message>
    <message>
        <source>オープン時に速度コマンドを送信する</source>
        <translation>Send the speed commands when opening</translation>
    </message>
    <message>
        <source>停止時にブレーキをかける</source>
        <translation>Brake when stopping</translation>
    </message>
    <message>
        <source>ブレーキ指定　（最後にブレーキがかかる）マイコンリセット後に有効</source>
        <translation>Brake (applied at the end) after a controller reset</translation>
    </message>
    <message>
        <source>送る前にリセットする</source>
        <translation>Reset before sending</translation>
    </message>
    <message>
        <source>速度変更時にＷ（リセット）コマンドを送信する。</source>
        <translation>Send the W (reset) command when speeds change</translation>
    </message>
    <message>
        <source>速度をコントローラーへ送る</source>
        <translation>Send the speeds to the controller</translation>
    </message>
    <message>
        <source>測定ｿﾞｰﾝ</source>
        <translation>Measuring zones</translation>
    </message>
    <message>
        <source>有効口径(mm)</source>
        <translation>Clear aperture (mm)</translation>
    </message>
    <message>
        <source>最外周測定基準点(pix)</source>
        <translation>Outermost zone (pix)</translation>
    </message>
    <message>
        <source>測定刻み（pix）</source>
        <translation>Zone step (pix)</translation>
    </message>
    <message>
        <source>焦点距離（鏡中心)mm</source>
        <translation>Focal length (centre) mm</translation>
    </message>
    <message>
        <source>パラボラ係数(少数点以下最大７桁）</source>
        <translation>Conic constant (up to 7 decimals)</translation>
    </message>
    <message>
        <source>測定ゾーン数（自動測定）</source>
        <translation>Number of zones (automatic)</translation>
    </message>
    <message>
        <source>ゾーンの％を計算し直す</source>
        <translation>Compute the zones' % again</translation>
    </message>
    <message>
        <source>％ 再計算</source>
        <translation>% Recompute</translation>
    </message>
    <message>
        <source>ゾーンを設定して閉じる</source>
        <translation>Set the zones and close</translation>
    </message>
    <message>
        <source>設定完了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>コマンド</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>入力したコマンドをコントローラーへ送る</source>
        <translation>Send the command entered to the controller</translation>
    </message>
    <message>
        <source>送信</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>オープン時に送るコマンド</source>
        <translation>Commands sent at opening</translation>
    </message>
    <message>
        <source>ポートを開くときに送るコマンドとして登録する</source>
        <translation>Register as the commands sent when the port opens</translation>
    </message>
    <message>
        <source>登録</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>画像取込位置</source>
        <translation>Screen grab position</translation>
    </message>
    <message>
        <source>最低ﾒﾓﾘ(KB)</source>
        <translation>Min. memory (KB)</translation>
    </message>
    <message>
        <source>反応回数</source>
        <translation>Response count</translation>
    </message>
    <message>
        <source>画像取込位置の決め方を切り替える</source>
        <translation>Switch how the grab position is chosen</translation>
    </message>
    <message>
        <source>切替</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>今の画像取込位置に固定する</source>
        <translation>Fix the grab position where it is</translation>
    </message>
    <message>
        <source>位置固定</source>
        <translation>Fix position</translation>
    </message>
    <message>
        <source>加速データ</source>
        <translation>Acceleration data</translation>
    </message>
    <message>
        <source>Xモーター　速度オフセット</source>
        <translation>X motor speed offset</translation>
    </message>
    <message>
        <source>（プラス、マイナス）</source>
        <translation>(plus or minus)</translation>
    </message>
    <message>
        <source>ブレーキ指定　　（指定すると最後にブレーキがかかります）</source>
        <translation>Brake (the stage brakes at the end)</translation>
    </message>
    <message>
        <source>加速テーブルを調べる</source>
        <translation>Check the acceleration table</translation>
    </message>
    <message>
        <source>データ確認</source>
        <translation>Check data</translation>
    </message>
    <message>
        <source>加速テーブルをコントローラーへ送る</source>
        <translation>Send the acceleration table to the controller</translation>
    </message>
    <message>
        <source>テーブル送信</source>
        <translation>Send table</translation>
    </message>
    <message>
        <source>バックラッシュ</source>
        <translation>Backlash</translation>
    </message>
    <message>
        <source>位置決めを一方向からにしてバックラッシュを除く</source>
        <translation>Position from one direction to take up the backlash</translation>
    </message>
    <message>
        <source>一方向からの位置決め</source>
        <translation>One-direction positioning</translation>
    </message>
    <message>
        <source>Ｘもどし量（１／１０００ｍｍ）</source>
        <translation>X take-up (1/1000 mm)</translation>
    </message>
    <message>
        <source>Ｙもどし量（１／１０００ｍｍ）</source>
        <translation>Y take-up (1/1000 mm)</translation>
    </message>
    <message>
        <source>ナイフ位置グラフ</source>
        <translation>Knife position graph</translation>
    </message>
    <message>
        <source>ゾーンごとのナイフ位置を描く</source>
        <translation>Plot the knife position of each zone</translation>
    </message>
    <message>
        <source>ナイフ位置</source>
        <translation>Knife pos.</translation>
    </message>
    <message>
        <source>理想との差を描く</source>
        <translation>Plot the difference from the ideal</translation>
    </message>
    <message>
        <source>誤差グラフ</source>
        <translation>Error graph</translation>
    </message>
    <message>
        <source>ナイフ位置と誤差を両方描く</source>
        <translation>Plot knife positions and errors</translation>
    </message>
    <message>
        <source>両方</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>縦軸を縮小する</source>
        <translation>Zoom the vertical axis out</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>縦軸を拡大する</source>
        <translation>Zoom the vertical axis in</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Ｙ方向移動量</source>
        <translation>Y step</translation>
    </message>
    <message>
        <source>１／１００ｍｍ単位　　１～１００</source>
        <translation>in 1/100 mm,  1 to 100</translation>
    </message>
    <message>
        <source>レベル１</source>
        <translation>Level 1</translation>
    </message>
    <message>
        <source>レベル２</source>
        <translation>Level 2</translation>
    </message>
    <message>
        <source>レベル３</source>
        <translation>Level 3</translation>
    </message>
    <message>
        <source>１０以上は１０単位（１０，２０，３０・・・）で指定する。                  移動量は、レベル１＞レベル２＞レベル３ になるように指定する</source>
        <translation>From 10 up, in tens (10, 20, 30 ...).  Give the steps so that level 1 &gt; level 2 &gt; level 3</translation>
    </message>
    <message>
        <source>Ｘ方向移動量</source>
        <translation>X step</translation>
    </message>
    <message>
        <source>１／１０００ｍｍ単位　　０～１０　（０は、Ｘ移動なし）</source>
        <translation>in 1/1000 mm,  0 to 10  (0: no X move)</translation>
    </message>
    <message>
        <source>左右ゾーン輝度の誤差範囲</source>
        <translation>Left-right zone luminance tolerance</translation>
    </message>
    <message>
        <source>輝度測定までのサンプリング数       （デジタルフィルターの係数と関連）</source>
        <translation>Samples per reading (goes with the digital filter coefficient)</translation>
    </message>
    <message>
        <source>時限スタート（秒）</source>
        <translation>Delayed start (s)</translation>
    </message>
    <message>
        <source>移動後の静定時間（ms）　０～１００００</source>
        <translation>Settle time after a move (ms)  0 to 10000</translation>
    </message>
    <message>
        <source>全径スキャンのステップ（1/1000 mm）　１～１００</source>
        <translation>Full-diameter scan step (1/1000 mm)  1 to 100</translation>
    </message>
    <message>
        <source>鏡の回転（度）</source>
        <translation>Mirror rotation (degrees)</translation>
    </message>
    <message>
        <source>測定の回数（組）　１～９</source>
        <translation>Number of sets  1 to 9</translation>
    </message>
    <message>
        <source>測定の終わりにブザーを鳴らす</source>
        <translation>Sound the buzzer at the end of a measurement</translation>
    </message>
    <message>
        <source>開始終了時にブザー</source>
        <translation>Buzzer at start and end</translation>
    </message>
    <message>
        <source>測定の始めと終わりに音ファイルを鳴らす</source>
        <translation>Play sound files at the start and end of a measurement</translation>
    </message>
    <message>
        <source>開始終了時にサウンド　（フォルダ）</source>
        <translation>Sound at start and end (folder)</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>開始の音を鳴らしてみる</source>
        <translation>Try the start sound</translation>
    </message>
    <message>
        <source>開始サウンドテスト</source>
        <translation>Test start sound</translation>
    </message>
    <message>
        <source>終了の音を鳴らしてみる</source>
        <translation>Try the end sound</translation>
    </message>
    <message>
        <source>終了サウンドテスト</source>
        <translation>Test end sound</translation>
    </message>
    <message>
        <source>各ゾーンのヌルを細かいピッチで求め直す</source>
        <translation>Find each zone's null again at a fine pitch</translation>
    </message>
    <message>
        <source>精密ヌル</source>
        <translation>Precise null</translation>
    </message>
    <message>
        <source>片側の読み数　２～１０</source>
        <translation>Readings per side  2 to 10</translation>
    </message>
    <message>
        <source>読みの間隔　１／１０００ｍｍ単位　１～１００</source>
        <translation>Reading pitch in 1/1000 mm  1 to 100</translation>
    </message>
    <message>
        <source>組数　１～９</source>
        <translation>Sets  1 to 9</translation>
    </message>
    <message>
        <source>全ゾーンの自動測定を始める</source>
        <translation>Start the automatic measurement of all zones</translation>
    </message>
    <message>
        <source>自動測定開始</source>
        <translation>Start measuring</translation>
    </message>
    <message>
        <source>テスターに送らず模擬プロファイルで自動測定を試す</source>
        <translation>Try the automatic measurement on the simulated profile, sending nothing to the tester</translation>
    </message>
    <message>
        <source>テストモード１</source>
        <translation>Test mode 1</translation>
    </message>
    <message>
        <source>テスターを動かし模擬プロファイルで自動測定を試す</source>
        <translation>Try the automatic measurement on the simulated profile, moving the tester</translation>
    </message>
    <message>
        <source>テストモード２</source>
        <translation>Test mode 2</translation>
    </message>
    <message>
        <source>水平直径の全半径をスキャンする</source>
        <translation>Scan every radius of the horizontal diameter</translation>
    </message>
    <message>
        <source>全径スキャン</source>
        <translation>Full-diameter scan</translation>
    </message>
    <message>
        <source>自動測定をこのステップの後で止める</source>
        <translation>Stop the automatic measurement after this step</translation>
    </message>
    <message>
        <source>測定停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>表示更新間隔</source>
        <translation>Display refresh interval</translation>
    </message>
    <message>
        <source>画像更新間隔（msec)</source>
        <translation>Image refresh interval (msec)</translation>
    </message>
    <message>
        <source>カメラプレビューレート（f/sec）</source>
        <translation>Camera preview rate (f/sec)</translation>
    </message>
    <message>
        <source>【注】　例えば100(msec)で１秒間で１０回になりますが、カメラ入力の場合やマシンのスピードで、頭打ちになります。</source>
        <translation>Note: 100 (msec) gives 10 refreshes a second, but a camera or a slow machine caps the rate.</translation>
    </message>
    <message>
        <source>選んだ画像サイズにする</source>
        <translation>Use the image size chosen</translation>
    </message>
    <message>
        <source>波長(nm)</source>
        <translation>Wavelength (nm)</translation>
    </message>
    <message>
        <source>目標K</source>
        <translation>Target K</translation>
    </message>
    <message>
        <source>中央遮蔽(mm)</source>
        <translation>Central obstruction (mm)</translation>
    </message>
    <message>
        <source>データ</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>スキャン</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>図をPNGに、数値をテキストに書き出す</source>
        <translation>Write the figure as PNG and the values as text</translation>
    </message>
    <message>
        <source>PNG・テキスト出力</source>
        <translation>PNG &amp; text output</translation>
    </message>
    <message>
        <source>ストレール比 ≥ 0.8</source>
        <translation>Strehl ratio ≥ 0.8</translation>
    </message>
    <message>
        <source>波面 P-V ≤ λ/4</source>
        <translation>Wavefront P-V ≤ λ/4</translation>
    </message>
    <message>
        <source>波面 P-V ≤ λ/6</source>
        <translation>Wavefront P-V ≤ λ/6</translation>
    </message>
    <message>
        <source>波面 P-V ≤ λ/8</source>
        <translation>Wavefront P-V ≤ λ/8</translation>
    </message>
    <message>
        <source>ミリエ・ラクロア（全ゾーン許容内）</source>
        <translation>Millies-Lacroix (every zone within tolerance)</translation>
    </message>
    <message>
        <source>ナイフをXに %1 mm 動かす</source>
        <translation>Move the knife %1 mm along X</translation>
    </message>
    <message>
        <source>ナイフをYに %1 mm 動かす</source>
        <translation>Move the knife %1 mm along Y</translation>
    </message>
</context>
</TS>
